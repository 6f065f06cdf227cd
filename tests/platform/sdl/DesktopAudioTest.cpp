/*
 * Checks the desktop sound side in two parts: the generated placeholder sounds, and the SDL_mixer
 * output that plays engine audio sources. The output follows the engine frame by frame: a test
 * changes a source, runs one frame, and then asks SDL_mixer about the channel that ChannelOf
 * names. AudioSystem holds a plain pointer to the output, so an output has to be detached before
 * it is closed or goes out of scope.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "SdlFixture.h"
#include "engine/log/Log.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/AudioSystem.h"
#include "platform/sdl/PlaceholderSound.h"
#include "platform/sdl/SdlAudioOutput.h"

namespace {

// The largest distance from silence, 0 for an empty sound. Samples are widened to int first, so
// -32768 has a magnitude that fits.
int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

TEST(PlaceholderSoundTest, OneSoundPerNameOfTheClipsLength) {
  const int rate = 44100;
  const char* names[] = {"select", "cancel", "click", "code", "shutter", "whistle", "get_star", "NORMAL_WALK"};
  std::vector<std::vector<int16_t>> made;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    std::vector<int16_t> s = PlaceholderSound::Generate(name, 0.5f, rate);
    EXPECT_EQ(s.size(), static_cast<size_t>(rate / 2));
    EXPECT_GT(Peak(s), 2000) << "audible";
    EXPECT_EQ(s, PlaceholderSound::Generate(name, 0.5f, rate)) << "the same every time";
    // Compares with every sound made so far, so by the end each pair of names has been checked
    // once.
    for (const auto& other : made) EXPECT_NE(s, other) << "a sound of its own";
    made.push_back(std::move(s));
  }
  // The fades keep the ends at rest.
  EXPECT_LT(std::abs(made[0].front()), 200);
  EXPECT_LT(std::abs(made[0].back()), 200);
}

TEST(PlaceholderSoundTest, MusicPitchAndOddLengths) {
  const int rate = 22050;
  std::vector<int16_t> music = PlaceholderSound::Generate("titleBGM", 20, rate);
  EXPECT_EQ(music.size(), static_cast<size_t>(20 * rate));
  EXPECT_GT(Peak(music), 2000);
  // A clip of 600 seconds is cut to kMaxSeconds, which bounds the samples held for one sound.
  EXPECT_EQ(PlaceholderSound::Generate("long", 600, rate).size(), static_cast<size_t>(PlaceholderSound::kMaxSeconds * rate));
  // Pitch shortens the sound: at 2, one second at 22050 samples a second becomes 11025. Only its
  // size matters, so -2 gives the same length, and 0 leaves the length unchanged instead of
  // dividing by it.
  EXPECT_EQ(PlaceholderSound::Generate("select", 1, rate, 2).size(), static_cast<size_t>(rate / 2)) << "twice as fast";
  EXPECT_EQ(PlaceholderSound::Generate("select", 1, rate, -2).size(), static_cast<size_t>(rate / 2));
  EXPECT_EQ(PlaceholderSound::Generate("select", 1, rate, 0).size(), static_cast<size_t>(rate));
  EXPECT_TRUE(PlaceholderSound::Generate("select", 0, rate).empty());
  EXPECT_TRUE(PlaceholderSound::Generate("select", -1, rate).empty());
  EXPECT_TRUE(PlaceholderSound::Generate("select", 1, 0).empty());
}

class DesktopAudioTest : public SdlFixture {
 protected:
  void SetUp() override {
    SdlFixture::SetUp();
    ASSERT_TRUE(output_.Open()) << "the dummy sound driver always opens";
    AudioSystem::SetOutput(&output_);
  }
  void TearDown() override {
    // Detached first, so that the engine no longer refers to the output while its objects are torn
    // down and the output closes.
    AudioSystem::SetOutput(nullptr);
    headless_.reset();
    output_.Close();
    SdlFixture::TearDown();
  }
  static AudioSource* Source(const std::string& name, float seconds) {
    auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
    // Keeps the source silent until a test calls Play, so the test decides in which frame the
    // sound starts.
    s->SetPlayOnAwake(false);
    s->SetClip(AudioClip::Create(name, seconds));
    return s;
  }
  void Frame() { headless_->RunFrames(1); }

  SdlAudioOutput output_;
};

TEST_F(DesktopAudioTest, ChannelsFollowTheirSources) {
  AudioSource* music = Source("gameBGM1", 20);
  music->SetLoop(true);
  music->Play();
  Frame();
  int ch = output_.ChannelOf(*music);
  ASSERT_GE(ch, 0);
  EXPECT_TRUE(Mix_Playing(ch));
  EXPECT_FALSE(Mix_Paused(ch));
  // A volume of -1 only asks SDL_mixer for the current value and changes nothing.
  EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME);

  music->Pause();
  Frame();
  EXPECT_TRUE(Mix_Paused(ch));
  music->UnPause();
  Frame();
  EXPECT_FALSE(Mix_Paused(ch));
  EXPECT_TRUE(Mix_Playing(ch));

  music->SetVolume(0.5f);
  Frame();
  EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);
  music->SetMute(true);
  Frame();
  // Muting wins over the volume of 0.5 that is still set on the source.
  EXPECT_EQ(Mix_Volume(ch, -1), 0);

  music->Stop();
  Frame();
  EXPECT_FALSE(Mix_Playing(ch));

  // A source that starts and pauses within one frame is heard paused, not playing.
  music->Play();
  music->Pause();
  Frame();
  EXPECT_TRUE(Mix_Paused(ch));
}

TEST_F(DesktopAudioTest, EachSourceHasItsOwnChannelUntilItGoesAway) {
  AudioSource* a = Source("select", 10);
  AudioSource* b = Source("cancel", 10);
  a->Play();
  b->Play();
  Frame();
  int chA = output_.ChannelOf(*a);
  int chB = output_.ChannelOf(*b);
  ASSERT_GE(chA, 0);
  ASSERT_GE(chB, 0);
  EXPECT_NE(chA, chB);
  EXPECT_EQ(output_.clipCount(), 2u);

  Destroy(a->gameObject());
  // No frame runs between the two lines, so the channel has to stop as part of the destruction.
  EXPECT_FALSE(Mix_Playing(chA)) << "silenced as it goes";
  AudioSource* c = Source("click", 10);
  c->Play();
  Frame();
  EXPECT_EQ(output_.ChannelOf(*c), chA) << "its channel is free again";
  EXPECT_TRUE(Mix_Playing(chB));
}

TEST_F(DesktopAudioTest, ManySourcesGetMoreChannels) {
  std::vector<AudioSource*> sources;
  // Forty is well above the 8 channels that SDL_mixer mixes by default.
  for (int i = 0; i < 40; ++i) {
    sources.push_back(Source("fx" + std::to_string(i), 10));
    sources.back()->Play();
  }
  Frame();
  std::vector<int> channels;
  for (AudioSource* s : sources) channels.push_back(output_.ChannelOf(*s));
  // Sorting puts a source without a channel, which reads -1, at the front and brings equal numbers
  // side by side, which std::unique needs to find them.
  std::sort(channels.begin(), channels.end());
  EXPECT_GE(channels.front(), 0);
  EXPECT_EQ(std::unique(channels.begin(), channels.end()), channels.end()) << "no two share one";
  for (int ch : channels) EXPECT_TRUE(Mix_Playing(ch));
}

TEST_F(DesktopAudioTest, WithoutASoundDeviceTheGameGoesOnSilently) {
  AudioSystem::SetOutput(nullptr);
  output_.Close();
  const char* kept = std::getenv("SDL_AUDIODRIVER");
  // The value is copied because the pointer from getenv may no longer be valid after setenv.
  std::string before = kept ? kept : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogSink::Clear();

  SdlAudioOutput silent;
  EXPECT_FALSE(silent.Open());
  // The second attempt has to fail as well without adding a line, since the log is expected to
  // mention the missing device only once.
  EXPECT_FALSE(silent.Open());
  AudioSystem::SetOutput(&silent);
  AudioSource* s = Source("select", 1);
  s->Play();
  Frame();
  Frame();
  EXPECT_EQ(silent.ChannelOf(*s), -1);
  EXPECT_EQ(LogSink::Count("no sound device"), 1);
  EXPECT_TRUE(s->isPlaying()) << "the engine's own playback goes on";
  // The silent output is local to this test, so it is detached before it goes out of scope.
  AudioSystem::SetOutput(nullptr);

  setenv("SDL_AUDIODRIVER", before.c_str(), 1);
  // Opened again so that the fixture's output is back in the state SetUp left it in before
  // TearDown closes it.
  ASSERT_TRUE(output_.Open());
}

}  // namespace
