/*
 * Checks music and sounds played through the SoundManager facade, which hands its calls to a
 * SoundManagerEntity in the scene. Load() builds that scene; on waking, the component makes one
 * source per clip, enters it in soundMap under its asset name and registers with the facade.
 * Load() must come before any use of entity or Src(). Faded stops advance only as Step() runs
 * frames, while currentBgm and currentSound are cleared as soon as the current track or sound is
 * told to stop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/audio/SoundManager.h"
#include "core/audio/SoundManagerEntity.h"
#include "core/flow/GameReset.h"
#include "engine/log/Log.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Resources.h"
#include "engine/scene/GameObject.h"
#include "support/HeadlessEngine.h"

namespace {

struct ClipLength {
  const char* asset;
  // A length of 20 also marks the tracks expected to loop, so a sound that does not loop must be
  // given another length.
  float seconds;
};

// Placeholder lengths of the game's clips.
const std::vector<ClipLength> kClips = {
    {"select", 0.2f},   {"cancel", 0.2f},      {"complete", 2.5f},        {"shutter", 0.4f},
    {"whistle", 0.8f},  {"click", 0.1f},       {"code", 0.15f},           {"get_star", 1.0f},
    {"circle_attention", 0.5f}, {"intro", 20},  {"ending", 20},           {"titleBGM", 20},
    {"stageSelectBGM", 20},     {"gameBGM1", 20}, {"gameBGM2", 20},
};

constexpr float kFrame = 0.01f;  // 30 ticks, so the fades end on exact frames

class SoundScene : public ::testing::Test {
 protected:
  void SetUp() override { GameReset::ResetAll(); }
  void TearDown() override { GameReset::ResetAll(); }

  // A scene with the sound object, its slots filled from the resources; `missing` is left unregistered.
  void Load(const std::string& missing = "") {
    engine.LoadScene([&] {
      for (const ClipLength& c : kClips)
        if (missing != c.asset)
          Resources::RegisterClip(SoundManagerEntity::kClipFolder + std::string(c.asset), c.seconds);
      GameObject* go = GameObject::Create("SoundManager");
      entity = go->AddComponent<SoundManagerEntity>();
      entity->LoadClips();
    });
  }

  // at() throws for a name that has no source, so a misspelt name fails the test and does not add
  // an entry to the map.
  AudioSource* Src(const std::string& name) { return entity->soundMap.at(name); }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
  }

  HeadlessEngine engine;
  // Owned by the scene; the pointer must not be used once the object has been destroyed.
  SoundManagerEntity* entity = nullptr;
};

TEST_F(SoundScene, WakeMakesOneSourcePerClipUnderItsAssetNameAndRegisters) {
  Load();
  std::vector<AudioSource*> sources = entity->gameObject()->GetComponents<AudioSource>();
  ASSERT_EQ(sources.size(), kClips.size());
  // Sources are compared by position, so kClips has to list the clips in the order in which the
  // component makes its sources.
  for (size_t i = 0; i < kClips.size(); ++i) {
    SCOPED_TRACE(kClips[i].asset);
    ASSERT_NE(sources[i]->clip(), nullptr);
    EXPECT_EQ(sources[i]->clip()->name(), kClips[i].asset);
    EXPECT_EQ(entity->soundMap.at(kClips[i].asset), sources[i]);
    EXPECT_EQ(sources[i]->loop(), kClips[i].seconds == 20);
  }
  // The map is keyed by the asset name circle_attention, not by this other spelling.
  EXPECT_EQ(entity->soundMap.count("circleAttention"), 0u);

  EXPECT_TRUE(SoundManager::Instance().inited);
  EXPECT_EQ(SoundManager::Instance().entity(), entity);
  EXPECT_FLOAT_EQ(entity->maxVolume, 0.3f);
  EXPECT_FLOAT_EQ(Src("titleBGM")->volume(), 0.3f);
  // The level of select is 1.125 times that of the others: 0.3 gives 0.3375, and 0.8 gives 0.9.
  EXPECT_FLOAT_EQ(Src("select")->volume(), 0.3375f);

  // The sources get their clips after they are enabled, so nothing may start by itself.
  Step(1);
  for (AudioSource* s : sources) EXPECT_FALSE(s->isPlaying()) << s->clip()->name();
}

TEST_F(SoundScene, ToggleVolumeSetsEverySourceWithSelectAboveTheRest) {
  struct Case {
    bool on;
    float level;
    float select;
  };
  Load();
  // Going off, on and off again shows that the level is set afresh and does not depend on the one
  // before. At 0 the extra loudness of select vanishes too.
  for (const Case& c : {Case{false, 0, 0}, Case{true, 0.8f, 0.9f}, Case{false, 0, 0}}) {
    SCOPED_TRACE(c.on);
    SoundManager::Instance().ToggleVolume(c.on);
    EXPECT_FLOAT_EQ(entity->maxVolume, c.level);
    for (auto& [name, source] : entity->soundMap)
      EXPECT_FLOAT_EQ(source->volume(), name == "select" ? c.select : c.level) << name;
  }
}

TEST_F(SoundScene, SameMusicAgainKeepsPlayingWithoutRestart) {
  Load();
  SoundManager::Instance().PlayBGM("stageSelectBGM");
  Step(10);
  AudioSource* bgm = Src("stageSelectBGM");
  float before = bgm->time();
  ASSERT_GT(before, 0);

  SoundManager::Instance().PlayBGM("stageSelectBGM");
  EXPECT_TRUE(bgm->isPlaying());
  // Asking for the track that already plays must not start it again, so the count stays at 1 and
  // the position does not move.
  EXPECT_EQ(bgm->playCount(), 1);
  EXPECT_FLOAT_EQ(bgm->time(), before);
  EXPECT_EQ(entity->currentBgm, "stageSelectBGM");
}

TEST_F(SoundScene, OtherMusicStartsAtOnceWhileTheOldFadesOutIn014Seconds) {
  Load();
  SoundManager::Instance().ToggleVolume(true);
  SoundManager::Instance().PlayBGM("gameBGM1");
  Step(5);
  SoundManager::Instance().PlayBGM("gameBGM2");
  AudioSource* oldBgm = Src("gameBGM1");
  AudioSource* newBgm = Src("gameBGM2");
  EXPECT_EQ(entity->currentBgm, "gameBGM2");
  EXPECT_TRUE(newBgm->isPlaying());
  // The new track does not fade in: it has its full level before the next frame, while the old one
  // is still heard.
  EXPECT_FLOAT_EQ(newBgm->volume(), 0.8f);

  float last = oldBgm->volume();
  // The fade takes 0.14 s, which is 14 frames of 0.01 s. The volume has to fall in each of the
  // first 13 and the track still play; the 14th stops it.
  for (int i = 0; i < 13; ++i) {
    Step(1);
    ASSERT_TRUE(oldBgm->isPlaying()) << "frame " << i;
    EXPECT_LT(oldBgm->volume(), last);
    last = oldBgm->volume();
  }
  EXPECT_GT(last, 0);
  Step(1);
  EXPECT_FALSE(oldBgm->isPlaying());
  // Back at the level, so that its next start is heard.
  EXPECT_FLOAT_EQ(oldBgm->volume(), 0.8f);
  EXPECT_TRUE(newBgm->isPlaying());
  EXPECT_FLOAT_EQ(newBgm->volume(), 0.8f);
}

TEST_F(SoundScene, StopMusicAtOnceOrFadedAndUnknownMusic) {
  Load();
  SoundManager& sm = SoundManager::Instance();
  sm.PlayBGM("titleBGM");
  // False cuts the track off within the call. True leaves it playing for the 14 frames of the
  // fade, though currentBgm is cleared at once in both cases.
  sm.StopBGM(false);
  EXPECT_FALSE(Src("titleBGM")->isPlaying());
  EXPECT_EQ(entity->currentBgm, "");

  sm.PlayBGM("intro");
  sm.StopBGM(true);
  EXPECT_EQ(entity->currentBgm, "");
  EXPECT_TRUE(Src("intro")->isPlaying());
  Step(14);
  EXPECT_FALSE(Src("intro")->isPlaying());

  // An unknown name still fades the track that plays, and starts nothing.
  sm.PlayBGM("ending");
  sm.PlayBGM("noSuchTrack");
  EXPECT_TRUE(LogSink::Contains("noSuchTrack"));
  EXPECT_EQ(entity->currentBgm, "");
  Step(14);
  for (auto& [name, source] : entity->soundMap) EXPECT_FALSE(source->isPlaying()) << name;
}

// A fade that began just before a track is started again must neither silence nor stop it.
TEST_F(SoundScene, StartingASourceEndsItsFadeOutAndRestoresItsLevel) {
  // The stop function begins a fade and the start function asks for the same source again before
  // it ends.
  struct Case {
    const char* what;
    const char* name;
    std::function<void(SoundManager&)> stop;
    std::function<void(SoundManager&)> start;
  };
  const std::vector<Case> cases = {
      {"music stopped with a fade", "gameBGM1", [](SoundManager& sm) { sm.StopBGM(true); },
       [](SoundManager& sm) { sm.PlayBGM("gameBGM1"); }},
      {"music switched away and back", "gameBGM1", [](SoundManager& sm) { sm.PlayBGM("gameBGM2"); },
       [](SoundManager& sm) { sm.PlayBGM("gameBGM1"); }},
      {"sound faded out", "complete", [](SoundManager& sm) { sm.StopSound("complete"); },
       [](SoundManager& sm) { sm.PlaySound("complete"); }},
      {"select faded out", "select", [](SoundManager& sm) { sm.StopSound("select"); },
       [](SoundManager& sm) { sm.PlaySound("select"); }},
  };
  Load();
  SoundManager& sm = SoundManager::Instance();
  sm.ToggleVolume(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string name = c.name;
    // Music and sounds go through different calls with different fade times, so the first start
    // has to match the kind of source.
    if (name == "gameBGM1") sm.PlayBGM(name);
    else sm.PlaySound(name);
    Step(2);
    c.stop(sm);
    Step(3);
    // Makes sure that the fade is under way; otherwise the check after the restart would prove
    // nothing.
    ASSERT_LT(Src(name)->volume(), entity->LevelOf(name));
    c.start(sm);
    // No frame has run since the restart, so the level has to be put back by the call itself.
    EXPECT_FLOAT_EQ(Src(name)->volume(), entity->LevelOf(name));
    Step(5);  // past where the 0.14 s and 0.2 s fades would have ended
    EXPECT_TRUE(Src(name)->isPlaying());
    EXPECT_FLOAT_EQ(Src(name)->volume(), entity->LevelOf(name));
    // Clears up for the next case. The 30 frames, or 0.3 s, outlast both the 0.14 s and the 0.2 s
    // fade, so no fade is carried over.
    sm.StopBGM(false);
    for (auto& [n, source] : entity->soundMap) source->Stop();
    Step(30);
  }
  // The track switched away from was not caught by the mend: it faded out and stopped.
  EXPECT_FALSE(Src("gameBGM2")->isPlaying());
}

TEST_F(SoundScene, StopSoundByNameFadesAndUnknownOrEmptyStopsTheCurrentAtOnce) {
  Load();
  SoundManager& sm = SoundManager::Instance();
  for (const char* name : {"noSuchSound", ""}) {
    SCOPED_TRACE(name);
    sm.PlaySound("complete");
    // A name with no source falls back to the current sound and cuts it off without a fade, unlike
    // a known name.
    sm.StopSound(name);
    EXPECT_FALSE(Src("complete")->isPlaying());
    EXPECT_EQ(entity->currentSound, "");
  }

  // A known name other than the current one leaves the current sound alone.
  sm.PlaySound("whistle");
  // Starting a second sound does not stop the first. Both play, and currentSound names the later
  // one.
  sm.PlaySound("complete");
  sm.StopSound("whistle");
  EXPECT_EQ(entity->currentSound, "complete");
  // These 20 frames cover the 0.2 s fade. The whistle lasts 0.8 s, so it is the fade that stops it
  // and not the end of the clip.
  Step(20);
  EXPECT_FALSE(Src("whistle")->isPlaying());
  EXPECT_TRUE(Src("complete")->isPlaying());

  sm.StopSound("complete");
  EXPECT_EQ(entity->currentSound, "");
  // The fade of a sound takes 20 frames: after 19 it still plays, and one more ends it.
  Step(19);
  EXPECT_TRUE(Src("complete")->isPlaying());
  Step(1);
  EXPECT_FALSE(Src("complete")->isPlaying());
  EXPECT_FLOAT_EQ(Src("complete")->volume(), entity->maxVolume);
}

TEST_F(SoundScene, FadeEndsAtTheLevelSetDuringIt) {
  struct Case {
    const char* name;
    bool onDuringFade;
    float after;
  };
  Load();
  SoundManager& sm = SoundManager::Instance();
  for (const Case& c : {Case{"complete", false, 0}, Case{"complete", true, 0.8f}, Case{"select", true, 0.9f}}) {
    SCOPED_TRACE(std::string(c.name) + (c.onDuringFade ? " on" : " off"));
    // Starts from the opposite setting, so that the level changes while the fade is running.
    sm.ToggleVolume(!c.onDuringFade);
    sm.PlaySound(c.name);
    sm.StopSound(c.name);
    Step(5);
    sm.ToggleVolume(c.onDuringFade);
    // Together with the 5 frames above this is 25, past the 20 of the fade. Restoring the level
    // remembered from its start would give the wrong volume: complete has to end at 0 or 0.8, and
    // select at 0.9.
    Step(20);
    EXPECT_FALSE(Src(c.name)->isPlaying());
    EXPECT_FLOAT_EQ(Src(c.name)->volume(), c.after);
  }
}

TEST_F(SoundScene, PlaySoundStartsFromTheBeginningEachTime) {
  Load();
  SoundManager::Instance().PlaySound("complete");
  // 50 frames are 0.5 s, well past the 0.4 checked below, so a position of 0 afterwards can only
  // come from a restart. Music behaves differently: the same track asked for again simply plays
  // on.
  Step(50);
  ASSERT_GT(Src("complete")->time(), 0.4f);
  SoundManager::Instance().PlaySound("complete");
  EXPECT_FLOAT_EQ(Src("complete")->time(), 0);
  EXPECT_EQ(Src("complete")->playCount(), 2);
  EXPECT_EQ(entity->currentSound, "complete");
}

TEST_F(SoundScene, MissingClipWarnsAndTheRestStillPlays) {
  Load("whistle");
  EXPECT_TRUE(LogSink::Contains("no clip in the slot whistle"));
  // A slot without a clip gets no source, so its name is unknown from then on. The component still
  // registers, and the other sounds work.
  EXPECT_EQ(entity->soundMap.size(), kClips.size() - 1);
  EXPECT_TRUE(SoundManager::Instance().inited);

  SoundManager::Instance().PlaySound("complete");
  SoundManager::Instance().PlaySound("whistle");
  EXPECT_TRUE(LogSink::Contains("no sound named \"whistle\""));
  // An unknown sound leaves the current one alone, whereas an unknown track ends the music.
  EXPECT_EQ(entity->currentSound, "complete");
  EXPECT_TRUE(Src("complete")->isPlaying());
}

TEST_F(SoundScene, MuteFlagBlocksPlayAndStopButNotVolume) {
  Load();
  SoundManager& sm = SoundManager::Instance();
  sm.PlayBGM("titleBGM");
  sm.PlaySound("complete");
  // The flag makes the facade ignore stops as well as starts, so what already plays goes on.
  sm.mute = true;
  sm.PlayBGM("gameBGM1");
  sm.PlaySound("whistle");
  sm.StopBGM(false);
  sm.StopSound("");
  EXPECT_TRUE(Src("titleBGM")->isPlaying());
  EXPECT_TRUE(Src("complete")->isPlaying());
  EXPECT_FALSE(Src("gameBGM1")->isPlaying());
  EXPECT_FALSE(Src("whistle")->isPlaying());

  // Volume changes pass even while the flag is set.
  sm.ToggleVolume(true);
  EXPECT_FLOAT_EQ(Src("titleBGM")->volume(), 0.8f);
  sm.mute = false;
  // Mute() sets the volume to 0 and leaves the flag of a similar name as it was, so later plays
  // and stops still go through.
  sm.Mute();
  EXPECT_FLOAT_EQ(Src("titleBGM")->volume(), 0);
  EXPECT_FALSE(sm.mute);
}

TEST_F(SoundScene, FacadeWithoutSoundComponentWarnsAndDoesNothing) {
  SoundManager& sm = SoundManager::Instance();
  // Nothing has been loaded yet, so the facade has no component to pass calls to.
  EXPECT_FALSE(sm.inited);
  sm.PlayBGM("titleBGM");
  sm.ToggleVolume(true);
  EXPECT_TRUE(LogSink::Contains("no sound component"));

  // Once the component is gone, the facade must not reach it any more.
  Load();
  ASSERT_TRUE(sm.inited);
  // Destroying the object has to take the component out of the facade. The fixture's own entity
  // pointer is dead from here on.
  Destroy(entity->gameObject());
  EXPECT_FALSE(sm.inited);
  EXPECT_EQ(sm.entity(), nullptr);
  // The calls before Load() logged the same warning, so the log is emptied to make the count of 2
  // cover just the two calls below.
  LogSink::Clear();
  sm.PlaySound("select");
  sm.Mute();
  EXPECT_EQ(LogSink::Count("no sound component"), 2);
  Step(2);
}

}  // namespace
