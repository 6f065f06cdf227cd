#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameScene.h"
#include "content/UiParts.h"
#include "content/panel/CommandPanelArea.h"
#include "core/audio/SoundManagerEntity.h"
#include "core/flow/GameReset.h"
#include "core/userdata/PersistentData.h"
#include "engine/io/File.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "support/HeadlessEngine.h"

// The game screen's command panel as the game authors it, under a root canvas "UI" and its "Game" screen.
class PanelScene : public ::testing::Test {
 protected:
  void SetUp() override {
    GameReset::ResetAll();
    engine_ = std::make_unique<HeadlessEngine>();
    LogSink::Clear();
  }
  void TearDown() override {
    engine_.reset();
    GameReset::ResetAll();
  }

  void Build() {
    engine_->LoadScene([] {
      RegisterPlaceholderResources();
      GameObject::Create("EventSystem")->AddComponent<EventSystem>();
      GameObject::Create("SoundManager")->AddComponent<SoundManagerEntity>()->LoadClips();
      GameObject* ui = UiParts::RootCanvas("UI", nullptr, 0);
      GameObject* game = UiParts::Full("Game", ui->transform());
      BuildCommandPanel(game->transform());
    });
  }

  // A component on the object at a scene path.
  template <typename T>
  static T* Get(const std::string& path) {
    GameObject* object = GameObject::Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? object->GetComponent<T>() : nullptr;
  }
  static RectTransform* RectAt(const std::string& path) { return Get<RectTransform>(path); }
  static bool Active(const std::string& path) {
    GameObject* object = GameObject::Find(path);
    return object && object->activeSelf();
  }

  // The detector sensitivity in the save file, as the next launch reads it; -1 when there is no save file.
  int SavedCvParam() const {
    auto bytes = File::ReadAllBytes(engine_->persistentDataPath() + "/vexbit/pdata1707");
    if (!bytes) return -1;
    auto data = PersistentData::FromFileText(*bytes);
    return data ? data->cvParam : -1;
  }

  void Seconds(float s) { engine_->RunFor(s); }
  // How often the interface sound has started so far.
  static int Plays(const std::string& sound) {
    auto* entity = GameObject::Find("SoundManager")->GetComponent<SoundManagerEntity>();
    return entity->soundMap.at(sound)->playCount();
  }

  std::unique_ptr<HeadlessEngine> engine_;
};
