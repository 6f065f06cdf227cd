#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/VexbitLetters.h"
#include "content/gameview/GameView3D.h"
#include "core/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/loop/GameClock.h"
#include "engine/media/AudioSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testkit/HeadlessEngine.h"
#include "gameplay/StageEditor.h"
#include "gameplay/ZubController.h"

// The whole game view on a headless engine, with the physics and particle passes plugged in, and helpers to set a
// stage up as the game view does and to run programs on it.
class StageRun : public ::testing::Test {
 protected:
  using Stage = GameViewUtil::Stage;
  using State = GameViewUtil::GameState;
  using Star = GameViewUtil::ZubzubStarAction;
  using Vexbits = std::vector<GameViewUtil::Vexbit>;

  void SetUp() override {
    Game::AudioManager::Reset();
    Physics::Reset();
    Animator::Reset();
    ParticleSystem::Reset();
    engine_.engine().SetHook(FramePhase::Physics, [] { Physics::Step(); });
    engine_.engine().SetHook(FramePhase::Particles, [] {
      AudioSystem::Tick();
      ParticleSystem::Tick();
    });
    engine_.LoadScene([this] { view = BuildGameView3D(nullptr); });
    editor = GameObject::Find("_GameView/Stage")->GetComponent<Game::StageEditor>();
    zubObject = GameObject::Find("_GameView/zub");
    zub = zubObject->GetComponent<Game::ZubController>();
    anim = zubObject->GetComponent<Game::ZubAnimateManager>();
  }

  void TearDown() override { Game::AudioManager::Reset(); }

  // Builds a stage and resets the character onto its start, as the game view sets a stage up.
  void SetStage(Stage stage) {
    editor->generateField(stage);
    zub->StartPos = editor->GetEntryPos();
    zub->StartRot = editor->GetEntryRotate();
    zub->Reset();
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

  bool Ended() const {
    State s = zub->Status.Value();
    return s == State::SUCCESS_1 || s == State::FAIL;
  }

  // Starts the main program and steps frames until the run ends; the run's end state.
  State Play(const char* letters, float maxSeconds = 120) {
    zub->Build(P(letters));
    return RunToEnd(maxSeconds);
  }

  // Steps frames until the run under way ends or the time is up; the state then.
  State RunToEnd(float maxSeconds = 120) {
    engine_.RunUntil([this] { return Ended(); }, maxSeconds);
    return zub->Status.Value();
  }

  // Steps frames until the current animation has finished and the character is idle at the run's end.
  void Settle(float seconds = 4) { engine_.RunFor(seconds); }

  Vector3 Where() const { return zubObject->transform()->position(); }
  float Now() const { return static_cast<float>(TicksToSeconds(GameClock::Get().scaledTicks)); }

  HeadlessEngine engine_;
  GameObject* view = nullptr;
  Game::StageEditor* editor = nullptr;
  GameObject* zubObject = nullptr;
  Game::ZubController* zub = nullptr;
  Game::ZubAnimateManager* anim = nullptr;

 private:
  std::string mapText_;
};

// A map text from rows written as in the level sheets: one token per cell, the kind's letter (N ground, R river,
// G goal, P pipe, S stone, T tree, J jump, - empty, E the entry with the given code) and the altitude.
inline std::string MapText(const std::vector<std::string>& rows, const std::string& entry = "entry1") {
  std::string out = "[";
  for (size_t r = 0; r < rows.size(); ++r) {
    out += r ? ",[" : "[";
    size_t at = 0;
    bool first = true;
    const std::string& row = rows[r];
    while (at < row.size()) {
      size_t end = row.find(' ', at);
      if (end == std::string::npos) end = row.size();
      std::string token = row.substr(at, end - at);
      at = end + 1;
      if (token.empty()) continue;
      std::string code;
      switch (token[0]) {
        case 'N': code = "normal"; break;
        case 'R': code = "river_"; break;
        case 'G': code = "goal__"; break;
        case 'P': code = "pipe1_"; break;
        case 'S': code = "stone_"; break;
        case 'T': code = "tree__"; break;
        case 'J': code = "jump__"; break;
        case 'E': code = entry; break;
        default: code = "empty_"; break;
      }
      out += std::string(first ? "" : ",") + "{\"t\":\"" + code + "\",\"a\":" + token.substr(1) + "}";
      first = false;
    }
    out += "]";
  }
  return out + "]";
}

// Compares positions to a thousandth.
inline void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}
