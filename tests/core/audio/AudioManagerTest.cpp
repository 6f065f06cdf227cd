/*
 * Checks the pool of in-game effects, which keeps one audio source per key and starts it after a
 * delay. The fixture resets the game's global state around each test and registers three clips;
 * Pool() then adds a source for each, and Step() runs the frames in which delayed effects start.
 * Volume and Pitch are settings on the pool that Play copies to the source when it is called, so a
 * test sets them before playing. Results are read from the sources in audioPool and from the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/audio/AudioManager.h"
#include "core/flow/GameReset.h"
#include "engine/log/Log.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Resources.h"
#include "engine/scene/GameObject.h"
#include "support/HeadlessEngine.h"

namespace {

using Game::AudioManager;

// The pool writes the line "instance" when it is made, so the number of exact matches is the
// number of pools made so far.
int InstanceLines() {
  int n = 0;
  for (const LogLine& line : LogSink::Lines()) n += line.text == "instance";
  return n;
}

class EffectPool : public ::testing::Test {
 protected:
  void SetUp() override {
    GameReset::ResetAll();
    // Only these three keys have a clip behind them. Another key, such as SKATE_STAR, takes the
    // path for a missing clip.
    for (const char* key : {"NORMAL_WALK", "NORMAL_JUMP", "STONE_BREAK"})
      Resources::RegisterClip(AudioManager::kClipFolder + std::string(key), 1.0f);
  }
  // Runs before the fixture's members are destroyed, so the engine still exists during the reset.
  void TearDown() override { GameReset::ResetAll(); }

  // A pool with the three effects registered under their own names.
  AudioManager* Pool() {
    // May be called again on the same pool, since AudioSet leaves a key that already has a source
    // alone.
    AudioManager* pool = AudioManager::Instance();
    for (const char* key : {"NORMAL_WALK", "NORMAL_JUMP", "STONE_BREAK"}) pool->AudioSet(key, key);
    return pool;
  }
  void Step(int frames, float seconds = 1.0f / 30) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(seconds);
  }

  HeadlessEngine engine;
};

TEST_F(EffectPool, InstanceMakesOnePoolUnderTheGameViewAndAgainWhenItIsGone) {
  GameObject* view = nullptr;
  // The pool looks for an object of this name to hang itself under.
  engine.LoadScene([&] { view = GameObject::Create("GameViewController"); });
  AudioManager* pool = AudioManager::Instance();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->gameObject()->name(), "Game.AudioManager");
  EXPECT_EQ(pool->transform()->parent(), view->transform());
  EXPECT_EQ(AudioManager::Instance(), pool);
  EXPECT_EQ(InstanceLines(), 1);
  EXPECT_FLOAT_EQ(pool->Volume, 0);
  EXPECT_FLOAT_EQ(pool->Pitch, 0);

  // The pool is a child of the view and goes with it. Instance() has to notice this and not hand
  // out the old pointer.
  Destroy(view);
  AudioManager* again = AudioManager::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(InstanceLines(), 2);
  // No game view now: the pool is a root of its own.
  EXPECT_EQ(again->transform()->parent(), nullptr);
  EXPECT_EQ(GameObject::Find("Game.AudioManager"), again->gameObject());
}

TEST_F(EffectPool, AudioSetKeepsTheFirstSourceOfAKey) {
  AudioManager* pool = Pool();
  AudioSource* first = pool->audioPool.at("NORMAL_WALK");
  int components = pool->gameObject()->componentCount();
  // The same key with another clip changes nothing: the old source and clip stay, and no component
  // is added.
  pool->AudioSet("NORMAL_WALK", "NORMAL_JUMP");
  EXPECT_EQ(pool->audioPool.at("NORMAL_WALK"), first);
  EXPECT_EQ(first->clip()->name(), "NORMAL_WALK");
  EXPECT_EQ(pool->gameObject()->componentCount(), components);
  EXPECT_EQ(pool->audioPool.at("STONE_BREAK")->clip()->name(), "STONE_BREAK");
}

TEST_F(EffectPool, MissingClipOrUnknownKeyIsQuiet) {
  AudioManager* pool = Pool();
  pool->AudioSet("SKATE_STAR", "SKATE_STAR");
  EXPECT_TRUE(LogSink::Contains("Audio/Games/SKATE_STAR"));
  // A missing clip still leaves an entry in the pool, with a source that has no clip. Playing it
  // later is therefore a known key and not an error.
  ASSERT_EQ(pool->audioPool.count("SKATE_STAR"), 1u);
  EXPECT_EQ(pool->audioPool.at("SKATE_STAR")->clip(), nullptr);

  pool->Volume = 0.8f;
  pool->Play("SKATE_STAR", 0, false, false);
  pool->Play("NO_SUCH_KEY", 0, false, false);
  pool->Stop("NO_SUCH_KEY");
  Step(2);
  EXPECT_FALSE(pool->audioPool.at("SKATE_STAR")->isPlaying());
  // The play request reached the source and was counted, though nothing sounds without a clip.
  EXPECT_EQ(pool->audioPool.at("SKATE_STAR")->playCount(), 1);
}

// Delays are in milliseconds, 3 ticks each; the effect starts in the first frame that reaches the delay.
TEST_F(EffectPool, PlayStartsAfterTheDelayInMilliseconds) {
  struct Case {
    int delay;
    float frameSeconds;
    int startFrame;
  };
  // A frame of 0.001 s is 3 ticks, so 500 ms, or 1500 ticks, takes 500 frames. A frame of 1/30 s
  // is 100 ticks and needs 15. Delays of 0, 1 and -20 all start in the first frame, never inside
  // the call to Play.
  const std::vector<Case> cases = {
      {0, 0.001f, 1}, {1, 0.001f, 1}, {10, 0.001f, 10}, {500, 0.001f, 500}, {500, 1.0f / 30, 15},
      {-20, 0.001f, 1},
  };
  AudioManager* pool = Pool();
  for (const Case& c : cases) {
    SCOPED_TRACE("delay " + std::to_string(c.delay) + " frame " + std::to_string(c.frameSeconds));
    AudioSource* walk = pool->audioPool.at("NORMAL_WALK");
    // The source still plays from the case before, which would spoil the check that it has not
    // started yet.
    walk->Stop();
    pool->Play("NORMAL_WALK", c.delay, false, false);
    Step(c.startFrame - 1, c.frameSeconds);
    EXPECT_FALSE(walk->isPlaying());
    Step(1, c.frameSeconds);
    EXPECT_TRUE(walk->isPlaying());
    // The effect begins in this very frame, so its position has not moved on.
    EXPECT_FLOAT_EQ(walk->time(), 0);
  }
}

TEST_F(EffectPool, PlayAppliesVolumeAndPitchOfTheCallAtOnce) {
  AudioManager* pool = Pool();
  AudioSource* walk = pool->audioPool.at("NORMAL_WALK");
  pool->Volume = 0.8f;
  pool->Pitch = 1;
  // The values are on the source before any frame has run, although the sound itself waits for 500
  // ms.
  pool->Play("NORMAL_WALK", 500, true, true);
  EXPECT_FLOAT_EQ(walk->volume(), 0.8f);
  EXPECT_FLOAT_EQ(walk->pitch(), 1);
  EXPECT_TRUE(walk->loop());
  EXPECT_TRUE(walk->playOnAwake());

  // Changed during the wait, to show that the source keeps what it was given by the call.
  pool->Volume = 0.2f;
  pool->Pitch = 0.5f;
  Step(15);
  ASSERT_TRUE(walk->isPlaying());
  EXPECT_FLOAT_EQ(walk->volume(), 0.8f);
  EXPECT_FLOAT_EQ(walk->pitch(), 1);

  pool->Play("NORMAL_WALK", 0, false, false);
  EXPECT_FLOAT_EQ(walk->volume(), 0.2f);
  EXPECT_FLOAT_EQ(walk->pitch(), 0.5f);
  EXPECT_FALSE(walk->loop());
  EXPECT_FALSE(walk->playOnAwake());
}

TEST_F(EffectPool, StopAllStopsWhatPlaysButNotAWaitingEffect) {
  AudioManager* pool = Pool();
  pool->Volume = 0.8f;
  pool->Pitch = 1;
  pool->Play("NORMAL_JUMP", 0, false, false);
  pool->Play("NORMAL_WALK", 500, false, false);
  Step(1);
  ASSERT_TRUE(pool->audioPool.at("NORMAL_JUMP")->isPlaying());
  pool->StopAll();
  EXPECT_FALSE(pool->audioPool.at("NORMAL_JUMP")->isPlaying());
  // With the frame above this makes 15 frames, or 500 ms, so the waiting effect starts despite
  // StopAll.
  Step(14);
  EXPECT_TRUE(pool->audioPool.at("NORMAL_WALK")->isPlaying());
  pool->Stop("NORMAL_WALK");
  EXPECT_FALSE(pool->audioPool.at("NORMAL_WALK")->isPlaying());
}

TEST_F(EffectPool, PauseAllHoldsPlayingEffectsAndResumesOnlyThose) {
  AudioManager* pool = Pool();
  // A new pool has a pitch of 0. It is set to 1 because the test needs the playing position to
  // advance.
  pool->Pitch = 1;
  AudioSource* walk = pool->audioPool.at("NORMAL_WALK");
  AudioSource* jump = pool->audioPool.at("NORMAL_JUMP");
  pool->Play("NORMAL_WALK", 0, true, false);
  Step(3);
  pool->PauseAll(true);
  float held = walk->time();
  Step(5);
  EXPECT_EQ(walk->state(), AudioSourceState::Paused);
  EXPECT_FLOAT_EQ(walk->time(), held);
  // This source was never played. Neither pausing nor resuming may change that, or resuming would
  // start effects nobody asked for.
  EXPECT_EQ(jump->state(), AudioSourceState::Stopped);

  pool->PauseAll(false);
  EXPECT_TRUE(walk->isPlaying());
  EXPECT_EQ(jump->state(), AudioSourceState::Stopped);
  Step(1);
  EXPECT_GT(walk->time(), held);
}

TEST_F(EffectPool, EffectWaitingWhenThePoolIsDestroyedIsDropped) {
  AudioManager* pool = Pool();
  pool->Play("STONE_BREAK", 100, false, false);
  Destroy(pool->gameObject());
  // The delay of 100 ms ends in the third of these frames, when the source no longer exists, so
  // the wait must not touch it.
  Step(10);
  EXPECT_NE(AudioManager::Instance(), nullptr);
}

}  // namespace
