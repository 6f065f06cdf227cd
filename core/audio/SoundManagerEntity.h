#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

// The scene component that plays music and interface sounds: one audio source per clip, addressed by the clip's
// asset name, one music track at a time with a short fade between tracks.
class SoundManagerEntity : public Component {
 public:
  // One clip slot: its field name, the asset name its clip carries, and whether it is music (looping).
  struct ClipSlot {
    const char* slot;
    const char* asset;
    bool music;
    std::shared_ptr<AudioClip> SoundManagerEntity::*field;
  };
  // Every slot in the order the sources are made: interface sounds, then music.
  static const std::vector<ClipSlot>& Slots();
  // Resource folder the clips are loaded from by asset name ("Audio/Sounds/select").
  static constexpr const char* kClipFolder = "Audio/Sounds/";
  // The level "select" plays at, relative to the shared level.
  static constexpr float kSelectGain = 1.125f;
  // Music fade-out length in seconds.
  static constexpr float kBgmFadeSeconds = 0.14f;
  // Interface-sound fade-out length in seconds.
  static constexpr float kSoundFadeSeconds = 0.2f;

  // Interface sounds, played once.
  std::shared_ptr<AudioClip> select;
  std::shared_ptr<AudioClip> cancel;
  std::shared_ptr<AudioClip> complete;
  std::shared_ptr<AudioClip> shutter;
  std::shared_ptr<AudioClip> whistle;
  std::shared_ptr<AudioClip> click;
  std::shared_ptr<AudioClip> code;
  std::shared_ptr<AudioClip> get_star;
  std::shared_ptr<AudioClip> circleAttention;
  // Music, looping.
  std::shared_ptr<AudioClip> intro;
  std::shared_ptr<AudioClip> ending;
  std::shared_ptr<AudioClip> titleBGM;
  std::shared_ptr<AudioClip> stageSelectBGM;
  std::shared_ptr<AudioClip> gameBGM1;
  std::shared_ptr<AudioClip> gameBGM2;

  // Sources by clip asset name, made when the component wakes.
  std::map<std::string, AudioSource*> soundMap;
  // Name of the music playing; empty when none.
  std::string currentBgm;
  // Name of the last interface sound started; empty when none.
  std::string currentSound;
  // The shared level of music and interface sounds.
  float maxVolume = 0.3f;

  // Fills every slot from the resources, at kClipFolder plus the slot's asset name; a missing clip leaves the
  // slot empty with a warning. Content calls it before the scene wakes.
  void LoadClips();

  // Makes a source for each filled slot, then registers with the facade and applies the current level.
  void Wake() override;
  // Unregisters from the facade.
  void OnDestroy() override;

  // Starts a music track; the same track already playing goes on untouched, another one fades out.
  void PlayBGM(const std::string& name);
  // Stops the music playing, fading it out over kBgmFadeSeconds when isFade is set.
  void StopBGM(bool isFade);
  // Starts an interface sound from the beginning and makes it the current one.
  void PlaySound(const std::string& name);
  // Fades a known sound out over kSoundFadeSeconds; an empty or unknown name stops the current sound at once.
  void StopSound(const std::string& name);
  // Sets the shared level and applies it to every source ("select" at kSelectGain times it).
  void SetVolume(float volume);

  // The level a source should have at the shared level now.
  float LevelOf(const std::string& name) const;

 private:
  AudioSource* Find(const std::string& name) const;
  // Starts a source from the beginning at its level, ending any fade-out still running on it.
  void Start(const std::string& name, AudioSource* source);
  // Fades a source to silence, then stops it and gives it its level back.
  void FadeOut(const std::string& name, AudioSource* source, float seconds);

  std::map<std::string, Tween> fades_;
};
