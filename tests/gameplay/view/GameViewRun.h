#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VexbitLetters.h"
#include "content/gameview/GameView3D.h"
#include "core/AudioManager.h"
#include "core/InputManager.h"
#include "engine/input/Input.h"
#include "engine/loop/GameClock.h"
#include "engine/media/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/HeadlessEngine.h"
#include "gameplay/GameViewController.h"
#include "gameplay/StageEditor.h"
#include "gameplay/StageViewCamera.h"
#include "gameplay/ZubController.h"

// The whole 3D game view on a headless engine, with its components started, and helpers to set stages up as the
// game screen does, to run programs and to touch the screen.
class GameViewRun : public ::testing::Test {
 protected:
  using Stage = GameViewUtil::Stage;
  using State = GameViewUtil::GameState;
  using Star = GameViewUtil::ZubzubStarAction;
  using Vexbits = std::vector<GameViewUtil::Vexbit>;

  static constexpr float kFrame = 1.0f / 30;

  void SetUp() override {
    Game::AudioManager::Reset();
    InputManager::Reset();
    // A clip for every effect, so that effect sources really play and pause.
    for (const char* key : {"NORMAL_WALK", "NORMAL_JUMP", "SKATE_MOVE", "GAME_OVER", "STONE_BREAK"})
      Resources::RegisterClip(std::string(Game::AudioManager::kClipFolder) + key, 5);
    engine_.LoadScene([this] { view = BuildGameView3D(nullptr); });
    game = view->GetComponent<GameViewController>();
    camera = GameObject::Find("_GameView/StageViewCamera")->GetComponent<Game::StageViewCamera>();
    editor = game->stageEditor;
    zub = game->zub;
    engine_.RunFrames(1);
    axis = camera->cameraAxis->transform();
  }

  void TearDown() override {
    Game::AudioManager::Reset();
    InputManager::Reset();
  }

  // A stage set-up as the game screen makes it: a reset, then the stage.
  void SetStage(Stage stage) {
    game->Reset();
    game->SetStage(stage);
  }

  // Builds a map given as text in place of SEQUENCE_1's.
  void SetMap(const std::string& text) {
    mapText_ = text;
    editor->stageToJsonDic[Stage::SEQUENCE_1] = mapText_;
    SetStage(Stage::SEQUENCE_1);
  }

  static Vexbits P(const char* letters) {
    auto program = VexbitLetters::Read(letters);
    EXPECT_TRUE(program.has_value()) << letters;
    return program.value_or(Vexbits{});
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

  float Now() const { return static_cast<float>(TicksToSeconds(GameClock::Get().scaledTicks)); }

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

  HeadlessEngine engine_;
  GameObject* view = nullptr;
  GameViewController* game = nullptr;
  Game::StageViewCamera* camera = nullptr;
  Game::StageEditor* editor = nullptr;
  Game::ZubController* zub = nullptr;
  Transform* axis = nullptr;

 private:
  std::string mapText_;
};

// A map text from rows of cells written as a kind letter and an altitude (N ground, G goal, S stone, T tree,
// - empty, E the entry with the given code), one token per cell.
inline std::string MapText(const std::vector<std::string>& rows, const std::string& entry = "entry1") {
  std::string out = "[";
  for (size_t r = 0; r < rows.size(); ++r) {
    out += r ? ",[" : "[";
    bool first = true;
    size_t at = 0;
    const std::string& row = rows[r];
    while (at < row.size()) {
      size_t end = row.find(' ', at);
      if (end == std::string::npos) end = row.size();
      const std::string token = row.substr(at, end - at);
      at = end + 1;
      if (token.empty()) continue;
      std::string code = "empty_";
      switch (token[0]) {
        case 'N': code = "normal"; break;
        case 'G': code = "goal__"; break;
        case 'S': code = "stone_"; break;
        case 'T': code = "tree__"; break;
        case 'E': code = entry; break;
        default: break;
      }
      out += std::string(first ? "" : ",") + "{\"t\":\"" + code + "\",\"a\":" + token.substr(1) + "}";
      first = false;
    }
    out += "]";
  }
  return out + "]";
}
