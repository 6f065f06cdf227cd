/*
 * Drives audio sources through a clock moved by hand and checks how their state, playhead and play
 * count react. The fixture gives each test an empty scene, a reset audio system and a fresh clock,
 * and builds sources on new objects. A test calls a source's methods, advances time with Frame and
 * reads the outcome back. The clock, the scene, the audio system and the log are process-wide, so
 * the tests rely on that reset to stay independent. The last test plugs in a recording output to
 * see what the system reports to a device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/GameClock.h"
#include "engine/media/AudioSource.h"
#include "engine/media/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

// Stands in for the frame loop: one 30 fps frame of unscaled time, then the audio tick.
void Frame(int64_t scaledTicks = 100) {
  GameClock& c = GameClock::Instance();
  ++c.frame;
  // At 30 frames per second, 100 ticks a frame make 3000 ticks a second. The scaled counters take
  // their own amount, so a test can freeze scaled time while unscaled time runs on.
  c.unscaledDeltaTicks = 100;
  c.unscaledTicks += 100;
  c.scaledDeltaTicks = scaledTicks;
  c.scaledTicks += scaledTicks;
  AudioSystem::Tick();
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::Instance().Reset();
    AudioSystem::Reset();
    GameClock::Instance() = GameClock{};
    LogSink::Clear();
  }
  void TearDown() override {
    Scene::Instance().Reset();
    AudioSystem::Reset();
  }

  // A negative length leaves the source without a clip, while 0 would still create one. Play on
  // awake is switched off so that the tests decide when playback starts.
  AudioSource* Source(float clipSeconds, bool loop = false) {
    GameObject* go = GameObject::Create("Sound");
    auto* src = go->AddComponent<AudioSource>();
    src->SetPlayOnAwake(false);
    if (clipSeconds >= 0) src->SetClip(AudioClip::Create("select", clipSeconds));
    src->SetLoop(loop);
    return src;
  }
};

// Play restarts from 0 whatever the state, even from Paused. Pause changes a playing source and
// UnPause a paused one; elsewhere both leave state and position as they were.
TEST_F(AudioSourceTest, EachCallMovesOnlyFromTheStatesItAccepts) {
  enum class Op { Play, Pause, UnPause, Stop };
  struct Case {
    AudioSourceState from;
    Op op;
    AudioSourceState to;
    float time;
  };
  using S = AudioSourceState;
  const Case cases[] = {
      {S::Stopped, Op::Play, S::Playing, 0},   {S::Stopped, Op::Pause, S::Stopped, 0},
      {S::Stopped, Op::UnPause, S::Stopped, 0}, {S::Stopped, Op::Stop, S::Stopped, 0},
      {S::Playing, Op::Play, S::Playing, 0},   {S::Playing, Op::Pause, S::Paused, 0.1f},
      {S::Playing, Op::UnPause, S::Playing, 0.1f}, {S::Playing, Op::Stop, S::Stopped, 0},
      {S::Paused, Op::Play, S::Playing, 0},    {S::Paused, Op::Pause, S::Paused, 0.1f},
      {S::Paused, Op::UnPause, S::Playing, 0.1f}, {S::Paused, Op::Stop, S::Stopped, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << static_cast<int>(c.from) << " op " << static_cast<int>(c.op));
    Scene::Instance().Reset();
    AudioSource* src = Source(2.0f);
    if (c.from != S::Stopped) {
      src->Play();
      // Three frames are 300 ticks, or 0.1 s, the position the table expects wherever a call keeps
      // the playhead.
      for (int i = 0; i < 3; ++i) Frame();
      if (c.from == S::Paused) src->Pause();
    }
    ASSERT_EQ(src->state(), c.from);
    // Reaching the starting state may already have used Play, so the count is compared with this
    // value. Play adds one even on a source that is already playing.
    int plays = src->playCount();
    switch (c.op) {
      case Op::Play: src->Play(); break;
      case Op::Pause: src->Pause(); break;
      case Op::UnPause: src->UnPause(); break;
      case Op::Stop: src->Stop(); break;
    }
    EXPECT_EQ(src->state(), c.to);
    EXPECT_EQ(src->isPlaying(), c.to == S::Playing);
    EXPECT_NEAR(src->time(), c.time, 1e-4);
    EXPECT_EQ(src->playCount(), plays + (c.op == Op::Play ? 1 : 0));
  }
}

TEST_F(AudioSourceTest, ANonLoopingClipStopsAfterItsLengthOfUnscaledTime) {
  // A 0.2 s clip started during a frame plays through the next six 30 fps frames, pitch scaling the speed; the
  // time scale has no say.
  struct Case {
    float pitch;
    int framesPlaying;
  };
  // The clip is 600 ticks long. Pitch 2 covers 200 ticks a frame and ends after 3 frames, pitch
  // 0.5 covers 50 and needs 12, and pitch -1 takes as long as pitch 1.
  for (Case c : {Case{1, 6}, Case{2, 3}, Case{0.5f, 12}, Case{-1, 6}}) {
    SCOPED_TRACE(c.pitch);
    Scene::Instance().Reset();
    AudioSource* src = Source(0.2f);
    src->SetPitch(c.pitch);
    Frame();
    src->Play();
    // The clock has not moved since Play, so this tick must not charge the source for the frame in
    // which it was started.
    AudioSystem::Tick();
    EXPECT_EQ(src->time(), 0.0f);
    int frames = 0;
    // The cap of 100 frames makes a clip that never stops fail the test instead of hanging it.
    while (src->isPlaying() && frames < 100) {
      Frame(0);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesPlaying);
    EXPECT_EQ(src->state(), AudioSourceState::Stopped);
    EXPECT_EQ(src->time(), 0.0f);
  }
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndKeepsPlaying) {
  AudioSource* src = Source(0.5f, true);
  src->Play();
  // 24 frames are 0.8 s, so the 0.5 s clip wraps once and stands at 0.3 s.
  for (int i = 0; i < 24; ++i) Frame();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.3f, 1e-4);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOnFromIt) {
  AudioSource* src = Source(1.0f);
  src->Play();
  for (int i = 0; i < 6; ++i) Frame();
  src->Pause();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(src->state(), AudioSourceState::Paused);
  EXPECT_NEAR(src->time(), 0.2f, 1e-4);
  src->UnPause();
  // A tick without clock movement must not add the paused second to the position.
  AudioSystem::Tick();
  EXPECT_NEAR(src->time(), 0.2f, 1e-4);
  // From 0.2 s, 23 more frames reach about 0.967 s, still inside the 1 s clip; the 24th reaches
  // its end.
  for (int i = 0; i < 23; ++i) Frame();
  EXPECT_TRUE(src->isPlaying());
  Frame();
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, VolumePitchAndTimeAreClamped) {
  AudioSource* src = Source(1.0f);
  // Volume is held to 0..1 and pitch to -3..3. Not-a-number ends at the upper bound of each, 1 and
  // 3.
  const float volumes[][2] = {{0.8f, 0.8f}, {-0.5f, 0}, {1.125f, 1}, {std::nanf(""), 1}};
  for (auto [given, expected] : volumes) {
    SCOPED_TRACE(given);
    src->SetVolume(given);
    EXPECT_EQ(src->volume(), expected);
  }
  const float pitches[][2] = {{0, 0}, {0.25f, 0.25f}, {-7, -3}, {4, 3}, {std::nanf(""), 3}};
  for (auto [given, expected] : pitches) {
    SCOPED_TRACE(given);
    src->SetPitch(given);
    EXPECT_EQ(src->pitch(), expected);
  }
  // The upper limit for the position is the clip's length, 1 s here.
  const float times[][2] = {{0.5f, 0.5f}, {-1, 0}, {3, 1}};
  for (auto [given, expected] : times) {
    SCOPED_TRACE(given);
    src->SetTime(given);
    EXPECT_NEAR(src->time(), expected, 1e-4);
  }
}

TEST_F(AudioSourceTest, WithoutAClipEveryCallIsAcceptedAndNothingSounds) {
  AudioSource* src = Source(-1);
  src->Play();
  src->Pause();
  src->UnPause();
  src->SetTime(0.5f);
  Frame();
  src->Stop();
  src->Play();
  EXPECT_EQ(src->state(), AudioSourceState::Stopped);
  EXPECT_EQ(src->time(), 0.0f);
  // Both Play calls count although there was nothing to sound, so the play count does not prove
  // that playback began.
  EXPECT_EQ(src->playCount(), 2);
  EXPECT_TRUE(LogSink::Lines().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEveryEnableAndDisablingStops) {
  GameObject* go = GameObject::Create("Music");
  // The object is inactive while the source is set up, so clip and loop are in place before the
  // first enable triggers playback.
  go->SetActive(false);
  auto* src = go->AddComponent<AudioSource>();
  src->SetClip(AudioClip::Create("titleBGM", 20));
  src->SetLoop(true);
  EXPECT_FALSE(src->isPlaying());

  go->SetActive(true);
  EXPECT_TRUE(src->isPlaying());
  Frame();
  Frame();
  go->SetActive(false);
  EXPECT_EQ(src->state(), AudioSourceState::Stopped);
  go->SetActive(true);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->time(), 0.0f);
  // One play per activation: the second starts the clip over instead of resuming after the two
  // frames already heard.
  EXPECT_EQ(src->playCount(), 2);

  src->SetPlayOnAwake(false);
  src->SetEnabled(false);
  src->SetEnabled(true);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, ADisabledSourceRefusesToPlay) {
  AudioSource* src = Source(1.0f);
  src->SetEnabled(false);
  src->Play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->playCount(), 0);
  EXPECT_TRUE(LogSink::Contains("can not play a disabled audio source on \"Sound\""));
}

TEST_F(AudioSourceTest, AnotherClipStopsPlaybackAndTheSameOneDoesNot) {
  AudioSource* src = Source(1.0f);
  src->Play();
  Frame();
  // Setting the clip the source already has must not interrupt it.
  src->SetClip(src->clip());
  EXPECT_TRUE(src->isPlaying());
  src->SetClip(AudioClip::Create("cancel", 0.2f));
  EXPECT_EQ(src->state(), AudioSourceState::Stopped);
  EXPECT_EQ(src->time(), 0.0f);
}

// Records what a device back end would be told.
struct RecordingOutput : AudioOutput {
  std::vector<std::string> calls;
  void Mirror(const AudioSource& s) override {
    // A paused source would also be written as "stopped", since isPlaying is the one thing looked
    // at.
    calls.push_back("mirror " + s.gameObject()->name() + (s.isPlaying() ? " playing" : " stopped"));
  }
  void Forget(const AudioSource& s) override { calls.push_back("forget " + s.gameObject()->name()); }
};

TEST_F(AudioSourceTest, TheOutputMirrorsEveryLiveSourceEachTickAndHearsOfDestroyedOnes) {
  RecordingOutput out;
  AudioSystem::SetOutput(&out);
  AudioSource* a = Source(1.0f);
  a->gameObject()->SetName("A");
  AudioSource* b = Source(1.0f);
  b->gameObject()->SetName("B");
  a->Play();
  Frame();
  EXPECT_EQ(out.calls, (std::vector<std::string>{"mirror A playing", "mirror B stopped"}));
  ASSERT_EQ(AudioSystem::sources().size(), 2u);

  out.calls.clear();
  Destroy(a->gameObject());
  // The output hears of the destruction at once, without waiting for a tick, and the source has
  // left the list by then.
  EXPECT_EQ(out.calls, (std::vector<std::string>{"forget A"}));
  EXPECT_EQ(AudioSystem::sources(), (std::vector<AudioSource*>{b}));
  out.calls.clear();
  Frame();
  EXPECT_EQ(out.calls, (std::vector<std::string>{"mirror B stopped"}));

  // B is still alive, so the empty record shows that a tick without an output is accepted and
  // reports nothing.
  AudioSystem::SetOutput(nullptr);
  out.calls.clear();
  Frame();
  EXPECT_TRUE(out.calls.empty());
}

}  // namespace
