#pragma once
#include <map>
#include <string>

#include "engine/media/AudioSource.h"
#include "engine/scene/Component.h"

namespace Game {

// The pool of in-game effect sources (steps, jumps, skateboard, stones, failure), keyed by short names and played
// after a delay in milliseconds at the pool's current volume and pitch.
class AudioManager : public Component {
 public:
  // Resource folder the effect clips are loaded from.
  static constexpr const char* kClipFolder = "Audio/Games/";

  // The pool, made on first use on a new object "Game.AudioManager" under "GameViewController" when that exists.
  static AudioManager* Instance();
  // Forgets the cached pool, as at launch.
  static void Reset();

  // Registers a new key with the clip at kClipFolder + path; a known key keeps its source.
  void AudioSet(const std::string& key, const std::string& path);
  // Sets the key's source up with the current Volume and Pitch, then starts it after delay milliseconds. The
  // wait cannot be cancelled; StopAll does not reach it.
  void Play(const std::string& key, int delay, bool isLoop, bool isAwake);
  // Stops the key's source.
  void Stop(const std::string& key);
  // Stops every source of the pool.
  void StopAll();
  // Pauses every playing source, or resumes every paused one.
  void PauseAll(bool pause);

  // Sources by key.
  std::map<std::string, AudioSource*> audioPool;
  // Volume given to an effect each time it is played.
  float Volume = 0;
  // Pitch given to an effect each time it is played.
  float Pitch = 0;
};

}  // namespace Game
