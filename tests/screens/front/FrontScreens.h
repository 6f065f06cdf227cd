#pragma once
#include <string>

#include "content/LaunchTest.h"
#include "core/flow/GameReset.h"
#include "core/flow/StateManager.h"
#include "core/flow/StateModel.h"
#include "core/userdata/PersistentData.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

// The real game launched on a fresh save, with a clock of the seconds played since a chosen moment and the steps
// that bring it to each of the front screens.
class FrontScreens : public LaunchTest {
 protected:
  using State = StateModel::State;

  static StateManager& Machine() { return StateManager::Instance(); }
  // True once the switch to the state has finished.
  static bool In(State state) { return Machine().currentStateKey == state && !Machine().isProcessing; }

  // Runs frames until at least the given number of seconds has passed since the clock was started.
  void RunTo(float seconds) {
    while (clock_ + kFrame / 2 < seconds) Step();
  }
  // Runs frames until the switch to the state has finished; false when it has not within maxSeconds.
  bool RunUntilIn(State state, float maxSeconds = 15) {
    const float until = clock_ + maxSeconds;
    while (!In(state)) {
      if (clock_ >= until) return false;
      Step();
    }
    return true;
  }
  // A new process on a new save folder, for the next case of a table.
  void Relaunch() {
    headless.reset();
    GameReset::ResetAll();
    headless = std::make_unique<HeadlessEngine>();
  }
  // Forgets the progress in memory, so the next question reads the save file again.
  static void Reload() { PersistentData::Reset(); }
  // Runs frames until a switch to the state has begun (the machine records its target first); false when none has
  // within maxSeconds.
  bool RunUntilSwitchTo(State state, float maxSeconds) {
    const float until = clock_ + maxSeconds;
    while (Machine().currentStateKey != state) {
      if (clock_ >= until) return false;
      Step();
    }
    return true;
  }
  // Runs frames while the condition holds; false when it still holds after maxSeconds.
  template <typename Condition>
  bool RunWhile(Condition condition, float maxSeconds) {
    const float until = clock_ + maxSeconds;
    while (condition()) {
      if (clock_ >= until) return false;
      Step();
    }
    return true;
  }
  // Starts the clock at 0 now.
  void StartClock() { clock_ = 0; }
  float Now() const { return clock_; }

  // Taps the object at the scene path on screen.
  void Tap(const std::string& path) { ASSERT_TRUE(headless->TapObject(path)) << path; }

  // Launches, leaves the notice with a tap and waits for the title to settle.
  void ToTitle() {
    Launch();
    Tap("Views/2D/UI/Notice/NoticeContainer");
    ASSERT_TRUE(RunUntilIn(State::Title));
    Frames(10);
  }

  static GameObject* Object(const std::string& path) { return GameObject::Find(path); }
  static bool Active(const std::string& path) {
    GameObject* object = Object(path);
    return object && object->activeInHierarchy();
  }
  static float AnchorX(const std::string& path) {
    GameObject* object = Object(path);
    return object ? static_cast<RectTransform*>(object->transform())->anchoredPosition().x : -1e9f;
  }

 private:
  void Step() {
    headless->RunFrame(kFrame);
    clock_ += kFrame;
  }
  float clock_ = 0;
};
