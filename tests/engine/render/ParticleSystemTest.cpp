/*
 * Follows particle systems through play, pause, stop and their stop actions, one frame at a time.
 * The fixture hooks ParticleSystem::Tick into the engine's particle phase, so time passes and stop
 * actions take effect only when Frames runs. Frames are 1/30 s long, which turns durations into
 * frame counts: 0.5 s is 15 frames and 1 s is 30. Systems are built inside a scene load so that
 * they are already playing when a test takes over.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // Also called by hand inside one test to get a clean scene, clock and log between cases, so it
  // has to work when run repeatedly on the same fixture.
  void SetUp() override {
    Scene::Instance().Reset();
    Time::Reset();
    LogSink::Clear();
    // A bare engine with the particle phase alone: the particle systems are all these tests watch.
    engine.SetHook(FramePhase::Particles, [] { ParticleSystem::Tick(); });
  }
  void TearDown() override {
    Scene::Instance().Reset();
    ParticleSystem::Reset();
    Time::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 30);
  }
  // A system made at load time, so it starts playing before the first frame.
  ParticleSystem* Load(float duration, bool loop, ParticleSystemStopAction action, GameObject** holder) {
    ParticleSystem* ps = nullptr;
    Scene::Instance().Load([&] {
      *holder = GameObject::Create("SweatParticles(Clone)");
      ps = (*holder)->AddComponent<ParticleSystem>();
      ps->SetDuration(duration);
      ps->SetLoop(loop);
      ps->SetStopAction(action);
    });
    return ps;
  }

  Engine engine;
};

TEST_F(ParticleSystemTest, AOneShotSystemWithDestroyRemovesItsObjectAtTheEnd) {
  GameObject* go = nullptr;
  ParticleSystem* ps = Load(1.0f, false, ParticleSystemStopAction::Destroy, &go);
  // The reference turns false once the object is destroyed. The raw pointers go and ps must not be
  // used after that.
  auto ref = MakeRef(go);
  EXPECT_TRUE(ps->isPlaying());
  Frames(29);
  EXPECT_TRUE(ref) << "still running after 29 of 30 frames";
  EXPECT_TRUE(ps->isPlaying());
  Frames(1);
  EXPECT_FALSE(ref) << "a 1 s run ends in the particle pass of frame 30";
  EXPECT_EQ(GameObject::Find("SweatParticles(Clone)"), nullptr);
}

TEST_F(ParticleSystemTest, StopActionsAndTimeScale) {
  struct Case {
    const char* what;
    bool loop;
    ParticleSystemStopAction action;
    bool stopByCode;
    bool objectAlive;
    bool objectActive;
  };
  using A = ParticleSystemStopAction;
  // Columns after the action: whether the test calls Stop, whether the object should still exist,
  // and whether it should still be active.
  const Case cases[] = {
      {"one-shot, no action", false, A::None, false, true, true},
      {"one-shot, disable", false, A::Disable, false, true, false},
      {"looping never ends by itself", true, A::Destroy, false, true, true},
      {"looping stopped by code", true, A::Destroy, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    GameObject* go = nullptr;
    ParticleSystem* ps = Load(0.5f, c.loop, c.action, &go);
    auto ref = MakeRef(go);
    // 20 frames are about 0.67 s, past the 0.5 s duration, so a one-shot system has ended and a
    // looping one is in its second round.
    Frames(20);
    if (c.stopByCode) {
      ps->Stop();
      EXPECT_TRUE(ref) << "the stop action waits for the particle pass";
      Frames(1);
    }
    EXPECT_EQ(static_cast<bool>(ref), c.objectAlive);
    // Guards the raw pointers, which dangle when the stop action has destroyed the object.
    if (ref) {
      EXPECT_EQ(go->activeSelf(), c.objectActive);
      // Among the surviving cases only the looping one was never stopped, so playing matches the
      // loop flag.
      EXPECT_EQ(ps->isPlaying(), c.loop);
    }
  }

  SetUp();
  GameObject* go = nullptr;
  ParticleSystem* ps = Load(0.5f, false, A::Destroy, &go);
  auto held = MakeRef(go);
  Time::SetTimeScale(0);
  // 60 frames would be 2 s at normal speed, four times the duration, yet none of it counts at time
  // scale 0.
  Frames(60);
  EXPECT_TRUE(ps->isPlaying()) << "particles run on scaled time";
  EXPECT_FLOAT_EQ(ps->time(), 0);
  Time::SetTimeScale(1);
  // 14 frames reach about 0.467 s of the 0.5 s; the 15th ends the run. The frozen frames before
  // must have added nothing.
  Frames(14);
  EXPECT_TRUE(held);
  Frames(1);
  EXPECT_FALSE(held);
}

TEST_F(ParticleSystemTest, PlayOnEnableAndRefusalWhileHidden) {
  GameObject* go = nullptr;
  ParticleSystem* ps = nullptr;
  Scene::Instance().Load([&] {
    go = GameObject::Create("GoalParticles");
    go->SetActive(false);
    ps = go->AddComponent<ParticleSystem>();
  });
  ps->Play();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(LogSink::Contains("cannot play while inactive"));
  go->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  // The refused Play is not counted and leaves nothing pending; this one start comes from
  // activating the object.
  EXPECT_EQ(ps->playCount(), 1);
  Frames(3);
  // Three frames of 1/30 s make 0.1 s.
  EXPECT_NEAR(ps->time(), 0.1f, 1e-6);
  go->SetActive(false);
  EXPECT_TRUE(ps->isStopped());
  go->SetActive(true);
  EXPECT_EQ(ps->playCount(), 2);
  EXPECT_FLOAT_EQ(ps->time(), 0) << "showing the effect again starts it over";
  ps->Pause();
  Frames(3);
  EXPECT_FLOAT_EQ(ps->time(), 0);
  ps->Play();
  EXPECT_EQ(ps->playCount(), 2) << "playing a paused system resumes it";
  Frames(3);
  EXPECT_NEAR(ps->time(), 0.1f, 1e-6);
}

}  // namespace
