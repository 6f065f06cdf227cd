#pragma once
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "content/LaunchTest.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/flow/StateManager.h"
#include "core/ui/BaseButton.h"
#include "core/userdata/UserModel.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "screens/StageSelectState.h"
#include "screens/map/Map.h"
#include "screens/map/MapIcon.h"

// A game screen that remembers the options of each entry.
class RecordingGameState : public BaseState {
 public:
  std::vector<StateOptions> entries;
  void OnEnter(const StateOptions& options) override {
    entries.push_back(options);
    BaseState::OnEnter(options);
  }
};

// The real scene launched on a save the test prepares, with the game screen recording its entries.
class MapFixture : public LaunchTest {
 protected:
  using State = StateModel::State;
  using Stage = GameViewUtil::Stage;

  // Launches with the progress already saved; seed runs against the save file before the game starts.
  void LaunchWithSave(const std::function<void()>& seed = {}) {
    SeedSave(seed);
    Launch([this] {
      GameObject* plain = GameObject::Find("GameState");
      plain->SetName("GameState (plain)");
      GameObject* object = GameObject::Create("GameState", GameObject::Find("States")->transform());
      game = object->AddComponent<RecordingGameState>();
      game->root2d = MakeRef(GameObject::Find("Views/2D/UI/Game"));
    });
  }

  // Switches to the map and waits until its entry is reported.
  void EnterMap(Stage lastShown = Stage::NONE) {
    ApplicationGlobal::tempStage = lastShown;
    StateManager::Instance().Goto(State::StageSelect);
    ASSERT_TRUE(headless->RunUntil([] { return !StateManager::Instance().isProcessing; }, 3));
    ASSERT_EQ(StateManager::Instance().currentStateKey, State::StageSelect);
  }

  static Map* TheMap() { return GameObject::Find("StageSelect/Map")->GetComponent<Map>(); }
  static StageSelectState* Screen() {
    return GameObject::Find("StageSelectState")->GetComponent<StageSelectState>();
  }
  static MapIcon* IconOf(Stage stage) { return TheMap()->iconMap.at(stage); }
  static GameObject* Part(MapIcon* icon, const char* name) {
    return icon->gameObject()->transform()->Find(name)->gameObject();
  }
  static RectTransform* RectAt(const std::string& path) {
    GameObject* object = GameObject::Find(path);
    return object ? dynamic_cast<RectTransform*>(object->transform()) : nullptr;
  }
  static float ScrollX() { return TheMap()->ScrollContent->anchoredPosition().x; }

  // The world centre of a rectangle.
  static Vector3 CentreOf(const RectTransform* rect) {
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
  }
  // A world point in units of the root canvas, measured from its top-left corner (y from -height to 0).
  static Vector2 FromCanvasTopLeft(Vector3 world) {
    RectTransform* ui = RectAt("Views/2D/UI");
    const Vector3 local = ui->InverseTransformPoint(world);
    const Vector2 size = ui->rect().size();
    return Vector2(local.x + size.x / 2, local.y - size.y / 2);
  }

  static const Vector2& ClickPosOf(const StateOptions& options) {
    return std::any_cast<const Vector2&>(options->at("clickPos"));
  }
  static Stage StageOf(const StateOptions& options) { return std::any_cast<Stage>(options->at("stage")); }

  RecordingGameState* game = nullptr;
};
