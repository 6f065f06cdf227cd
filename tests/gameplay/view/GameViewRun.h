#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "core/ui/InputManager.h"
#include "engine/input/Input.h"
#include "engine/media/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameViewController.h"
#include "gameplay/StageViewCamera.h"
#include "gameplay/support/GameViewFixture.h"

// The whole 3D game view on a headless engine, with its components started, and helpers to set stages up as the
// game screen does, to run programs and to touch the screen.
class GameViewRun : public GameViewFixture {
 protected:
  static constexpr float kFrame = 1.0f / 30;

  void SetUp() override {
    GameViewFixture::SetUp();
    // A clip for every effect, so that effect sources really play and pause.
    for (const char* key : {"NORMAL_WALK", "NORMAL_JUMP", "SKATE_MOVE", "GAME_OVER", "STONE_BREAK"})
      Resources::RegisterClip(std::string(Game::AudioManager::kClipFolder) + key, 5);
    LoadGameView();
    TakeGameView();
  }

  // Takes the parts of the loaded game view and runs the frame that starts its components.
  void TakeGameView() {
    game = view->GetComponent<GameViewController>();
    camera = GameObject::Find("_GameView/StageViewCamera")->GetComponent<Game::StageViewCamera>();
    editor = game->stageEditor;
    zub = game->zub;
    engine_.RunFrames(1);
    axis = camera->cameraAxis->transform();
  }

  void TearDown() override {
    GameViewFixture::TearDown();
  }

  // A stage set-up as the game screen makes it: a reset, then the stage.
  void SetStage(Stage stage) override {
    game->Reset();
    game->SetStage(stage);
  }

  // Starts a run of the main program as the play button does.
  void Play(const char* letters) {
    game->SetVexbits(P(letters));
    game->Build();
  }

  // Steps frames until the game view's state is one of the given, or the time is up; true when it got there.
  bool RunUntilState(std::initializer_list<State> states, float maxSeconds = 120) {
    std::vector<State> wanted(states);
    return engine_.RunUntil(
        [&] {
          for (State s : wanted)
            if (game->CurrentState.Value() == s) return true;
          return false;
        },
        maxSeconds);
  }

  // One frame each: the finger goes down, moves through the points, and comes up at the last.
  void Touch(const std::vector<Vector2>& path) {
    Input::QueuePointerDown(0, path.front());
    engine_.RunFrame(kFrame);
    for (size_t i = 1; i + 1 < path.size(); ++i) {
      Input::QueuePointerMove(0, path[i]);
      engine_.RunFrame(kFrame);
    }
    Input::QueuePointerUp(0, path.back());
    engine_.RunFrame(kFrame);
  }
  void Tap(Vector2 at) { Touch({at, at}); }
  // A straight drag over the given number of moves.
  static std::vector<Vector2> Line(Vector2 from, Vector2 step, int moves) {
    std::vector<Vector2> path{from};
    for (int i = 1; i <= moves; ++i) path.push_back(from + step * static_cast<float>(i));
    path.push_back(path.back());
    return path;
  }

  GameViewController* game = nullptr;
  Game::StageViewCamera* camera = nullptr;
  Transform* axis = nullptr;
};
