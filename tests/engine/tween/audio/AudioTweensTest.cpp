/*
 * Tests fading an audio source's volume with a tween. The fixture resets the shared scene, tween
 * manager, audio system, clock and log, and TweenFrame then moves the clock by hand and runs one
 * tween pass. The tests start a fade, step frames, and read back the volume and whether the
 * completion callback ran.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/loop/GameClock.h"
#include "engine/media/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/audio/AudioTweens.h"

namespace {

// The frame number must rise before the pass, because a tween does not advance in the frame it was
// made in.
void TweenFrame() {
  GameClock& c = GameClock::Instance();
  ++c.frame;
  c.scaledDeltaTicks = c.unscaledDeltaTicks = 100;
  c.scaledTicks += 100;
  c.unscaledTicks += 100;
  TweenManager::Instance().Tick();
}

class AudioTweensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::Instance().Reset();
    TweenManager::Instance().Reset();
    AudioSystem::Reset();
    GameClock::Instance() = GameClock{};
    LogSink::Clear();
  }
  void TearDown() override {
    TweenManager::Instance().Reset();
    Scene::Instance().Reset();
  }
};

TEST_F(AudioTweensTest, VolumeFadesToItsEndAndCompletesOnce) {
  auto* src = GameObject::Create("BGM")->AddComponent<AudioSource>();
  src->SetVolume(0.8f);
  int completed = 0;
  // The music fade-out: 0.14 s ends in the fifth 30 fps frame.
  tw::Volume(src, 0, 0.14f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  TweenFrame();
  EXPECT_GT(src->volume(), 0.0f);
  EXPECT_LT(src->volume(), 0.8f);
  // 0.14 s is 420 ticks, so these four frames bring the total to 500, the first step past the end.
  for (int i = 0; i < 4; ++i) TweenFrame();
  EXPECT_EQ(src->volume(), 0.0f);
  TweenFrame();
  EXPECT_EQ(completed, 1);
}

TEST_F(AudioTweensTest, AFadeOfADestroyedSourceOrOfNoneNeverCallsBack) {
  GameObject* go = GameObject::Create("SE");
  auto* src = go->AddComponent<AudioSource>();
  bool completed = false;
  tw::Volume(src, 0, 0.2f).OnComplete([&] { completed = true; });
  TweenFrame();
  Destroy(go);
  // A 0.2 s fade needs six frames, so ten would have exposed a late callback.
  for (int i = 0; i < 10; ++i) TweenFrame();
  EXPECT_FALSE(completed);

  tw::Volume(nullptr, 0, 0.2f).OnComplete([&] { completed = true; });
  EXPECT_TRUE(LogSink::Contains("tw::Volume: no audio source"));
  for (int i = 0; i < 10; ++i) TweenFrame();
  EXPECT_FALSE(completed);
}

}  // namespace
