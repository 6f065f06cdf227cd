#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/media/AudioOutput.h"
#include "engine/media/AudioSource.h"

struct Mix_Chunk;

// Plays the engine's audio sources through SDL2_mixer: each source that plays gets a mixer channel of its own, which
// follows the source's play, pause, resume and stop, its volume and mute, and its loop flag; the pitch is heard by
// playing a clip generated at that speed. Clips are placeholder sounds made from their names. Without a sound
// device the output stays silent and says so in one log line.
class SdlAudioOutput : public AudioOutput {
 public:
  // The device format every clip is made in.
  static constexpr int kSampleRate = 44100;

  SdlAudioOutput() = default;
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Opens the sound device; false, with one log line, when there is none.
  bool Open();
  // Stops every channel, frees the clips and closes the device.
  void Close();
  // True while the device is open.
  bool isOpen() const { return open_; }

  // Brings the source's channel in line with the source; nothing without a device.
  void Mirror(const AudioSource& source) override;
  // Silences the source's channel and frees it for another source.
  void Forget(const AudioSource& source) override;

  // The mixer channel a source plays on, -1 when it has none.
  int ChannelOf(const AudioSource& source) const;
  // Generated clips held now.
  size_t clipCount() const { return clips_.size(); }

 private:
  struct Clip {
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    int channel = -1;
    const AudioClip* clip = nullptr;
    int playCount = -1;
    AudioSourceState state = AudioSourceState::Stopped;
  };

  Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
  int TakeChannel();
  void Start(const AudioSource& source, Voice& voice);

  bool open_ = false;
  bool triedAndFailed_ = false;
  bool ownsAudioSubsystem_ = false;
  int channelCount_ = 0;
  std::vector<bool> channelUsed_;
  std::unordered_map<const AudioSource*, Voice> voices_;
  std::map<std::string, Clip> clips_;
};
