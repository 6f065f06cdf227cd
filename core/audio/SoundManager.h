#pragma once
#include <string>

#include "engine/scene/Ref.h"

class SoundManagerEntity;

// The one door to music and interface sounds: screens and widgets call it, and it hands the work to the sound
// component of the scene once that component has registered itself.
class SoundManager {
 public:
  // The facade, created on first use.
  static SoundManager& Instance();

  // Registers the scene's sound component; it calls this when it wakes.
  void init(SoundManagerEntity* entity);
  // Starts a music track by its clip name, fading out the one playing (see SoundManagerEntity::PlayBGM).
  void PlayBGM(const std::string& name);
  // Starts an interface sound by its clip name from the beginning.
  void PlaySound(const std::string& name);
  // Stops the music, fading it out when isFade is set.
  void StopBGM(bool isFade);
  // Fades out an interface sound, or stops the current one at once when the name is empty or unknown.
  void StopSound(const std::string& name);
  // Sets the shared level of music and interface sounds.
  void SetVolume(float volume);
  // Silences music and interface sounds by setting their level to 0; it leaves `mute` alone.
  void Mute();
  // Applies the sound setting: level 0.8 when on, 0 when off.
  void ToggleVolume(bool on);

  // The registered sound component, or null before it wakes and after it is destroyed.
  SoundManagerEntity* entity() const { return entity_.get(); }
  // Forgets the sound component when it goes away, so later calls find none.
  void Unregister(SoundManagerEntity* entity);
  // Puts the facade back to its launch state.
  void Reset();

  // True once a sound component has registered; buttons play their click only then.
  bool inited = false;
  // When set, the play and stop operations do nothing.
  bool mute = false;

 private:
  SoundManager() = default;
  // The registered component, or a warning naming the refused operation.
  SoundManagerEntity* Target(const char* operation) const;

  Ref<SoundManagerEntity> entity_;
};
