#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/LaunchTest.h"
#include "core/audio/SoundManager.h"
#include "core/audio/SoundManagerEntity.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/ui/BaseButton.h"
#include "core/userdata/UserModel.h"
#include "engine/media/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "screens/windows/ModalWindow.h"

// The real scene launched on a save the test prepares, with the modal window manager started.
class WindowsFixture : public LaunchTest {
 protected:
  using Result = StateModel::ModalWindowResult;
  using Stage = GameViewUtil::Stage;

  // Launches with the progress already saved; seed runs against the save file before the game starts.
  void LaunchWithSave(const std::function<void()>& seed = {}) {
    SeedSave(seed);
    Launch();
  }

  static ModalWindow* Modal() { return ModalWindow::instance(); }
  static GameObject* At(const std::string& path) { return GameObject::Find(path); }
  static bool Active(const std::string& path) {
    GameObject* object = At(path);
    return object && object->activeInHierarchy();
  }
  static RectTransform* RectAt(const std::string& path) {
    GameObject* object = At(path);
    return object ? dynamic_cast<RectTransform*>(object->transform()) : nullptr;
  }
  // How often an interface sound has started since launch.
  static int Plays(const std::string& sound) {
    SoundManagerEntity* entity = SoundManager::Instance().entity();
    auto found = entity->soundMap.find(sound);
    return found == entity->soundMap.end() ? -1 : found->second->playCount();
  }

  // Runs frames until pred holds and gives the seconds that took, or -1 when it did not hold within maxSeconds.
  float SecondsUntil(const std::function<bool()>& pred, float maxSeconds) {
    int frames = 0;
    while (!pred()) {
      if (frames * kFrame > maxSeconds) return -1;
      Frames(1);
      ++frames;
    }
    return frames * kFrame;
  }

  // Subscribes to a window's answer, recording each result and the completion.
  void Record(const ModalWindow::WindowAnswer& answer) {
    ASSERT_TRUE(answer) << "the window answers";
    answer.Subscribe([this](const Result& r) { results.push_back(r); }, [this] { ++completions; });
  }

  std::vector<Result> results;
  int completions = 0;
};
