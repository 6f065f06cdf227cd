#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/media/AudioSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "gameplay/support/GameViewFixture.h"

// The whole game view on a headless engine running the program's frame, and helpers to set a stage up as the game
// view does and to run programs on it.
class StageRun : public GameViewFixture {
 protected:
  void SetUp() override {
    GameViewFixture::SetUp();
    Physics::Reset();
    Animator::Reset();
    ParticleSystem::Reset();
    LoadGameView();
    editor = GameObject::Find("_GameView/Stage")->GetComponent<Game::StageEditor>();
    zubObject = GameObject::Find("_GameView/zub");
    zub = zubObject->GetComponent<Game::ZubController>();
    anim = zubObject->GetComponent<Game::ZubAnimateManager>();
  }

  // Builds a stage and resets the character onto its start, as the game view sets a stage up.
  void SetStage(Stage stage) override {
    editor->generateField(stage);
    zub->StartPos = editor->GetEntryPos();
    zub->StartRot = editor->GetEntryRotate();
    zub->Reset();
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

  GameObject* zubObject = nullptr;
  Game::ZubAnimateManager* anim = nullptr;
};

// Compares positions to a thousandth.
inline void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}
