#pragma once
#include <vector>

#include "engine/media/AudioOutput.h"

class AudioSource;

// The live audio sources and the clock that moves them: once a frame the playing ones advance by the unscaled
// frame time, non-looping ones stop at the end of their clip, and the output mirrors every source.
class AudioSystem {
 public:
  // The per-frame step; reads GameClock's unscaled delta.
  static void Tick();
  // Every live source, in creation order.
  static const std::vector<AudioSource*>& sources();
  // Plugs in a device back end; null goes back to the silent output. The output must outlive its use.
  static void SetOutput(AudioOutput* output);
  static AudioOutput& output();
  // Forgets the sources and the output.
  static void Reset();

  // Called by each source as it is made and as it goes away.
  static void Add(AudioSource* source);
  static void Remove(AudioSource* source);
};
