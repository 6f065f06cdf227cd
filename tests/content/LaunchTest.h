#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "core/audio/AudioManager.h"
#include "core/audio/SoundManager.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/flow/BaseState.h"
#include "core/flow/GAManager.h"
#include "core/flow/GameReset.h"
#include "core/flow/Initializer.h"
#include "core/flow/StateManager.h"
#include "core/ui/InputManager.h"
#include "core/userdata/PersistentData.h"
#include "core/userdata/UserModel.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "support/HeadlessEngine.h"

// A fresh process for each test: the game's singletons forgotten, a headless engine with its own save folder, and
// the real scene built on demand, as the program builds it.
class LaunchTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30;

  LaunchTest() {
    GameReset::ResetAll();
    headless = std::make_unique<HeadlessEngine>();
  }
  ~LaunchTest() override {
    headless.reset();
    GameReset::ResetAll();
  }

  // Builds the real scene; tweak runs after it inside the same load, before anything wakes.
  void Build(const std::function<void()>& tweak = {}) {
    headless->LoadScene([&] {
      BuildScene();
      if (tweak) tweak();
    });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) headless->RunFrame(kFrame);
  }
  // A fresh process again, for the next case of a table.
  void Relaunch() {
    headless.reset();
    GameReset::ResetAll();
    headless = std::make_unique<HeadlessEngine>();
  }
  // Builds the scene and runs the first frame, in which start-up runs.
  void Launch(const std::function<void()>& tweak = {}) {
    Build(tweak);
    Frames(1);
  }

  // Runs seed against the save file before the game starts, then forgets the save so that the launch reads it.
  static void SeedSave(const std::function<void()>& seed) {
    if (!seed) return;
    seed();
    PersistentData::Reset();
  }

  static Initializer* StartUp() {
    GameObject* object = GameObject::Find("Initializer");
    return object ? object->GetComponent<Initializer>() : nullptr;
  }
  std::string SavePath() const { return headless->persistentDataPath() + "/vexbit/pdata1707"; }
  // Captured warning and error lines.
  static std::vector<std::string> Complaints() {
    std::vector<std::string> out;
    for (const LogLine& line : LogSink::Lines())
      if (line.level != LogLevel::Info) out.push_back(line.text);
    return out;
  }

  std::unique_ptr<HeadlessEngine> headless;
};
