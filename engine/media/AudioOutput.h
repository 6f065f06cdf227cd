#pragma once

class AudioSource;

// Where a sound device plugs in: it follows the engine's audio sources, which hold all playback state.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Called after every audio tick for each live source, so the device can match its state.
  virtual void Mirror(const AudioSource& source) = 0;
  // Called when a source goes away.
  virtual void Forget(const AudioSource& source) = 0;
};

// The output of a headless run: no device, nothing to do.
class NullAudioOutput : public AudioOutput {
 public:
  void Mirror(const AudioSource&) override {}
  void Forget(const AudioSource&) override {}
};
