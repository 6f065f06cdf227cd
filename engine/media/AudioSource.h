#pragma once
#include <cstdint>
#include <memory>

#include "engine/media/AudioClip.h"
#include "engine/scene/Component.h"

// Where an audio source is in its clip.
enum class AudioSourceState { Stopped, Playing, Paused };

// A component that plays one clip. Playback is the engine's own: the audio tick moves the position by the unscaled
// frame time (times the pitch) and stops a non-looping clip at its end; a device back end only mirrors it.
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  // The clip to play; without one every call is accepted and nothing sounds. A different clip stops playback.
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip);
  // Loudness, 0 to 1; values outside are clamped.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // Playback speed, -3 to 3; values outside are clamped. The clip runs |pitch| times as fast.
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  // Whether the clip starts over at its end instead of stopping.
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Whether the source plays its clip each time it becomes enabled and active (on by default).
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
  // Silences the source without stopping it.
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }

  AudioSourceState state() const { return state_; }
  bool isPlaying() const { return state_ == AudioSourceState::Playing; }
  // Position in the clip, in seconds.
  float time() const;
  // Moves the position, clamped to the clip.
  void SetTime(float seconds);

  // Starts the clip from the beginning, also when it is playing or paused. A disabled source refuses with a warning.
  void Play();
  // Holds the position; only a playing source pauses.
  void Pause();
  // Goes on from the held position; only a paused source resumes.
  void UnPause();
  // Stops and goes back to the beginning.
  void Stop();
  // Play calls accepted so far, with or without a clip; for tests.
  int playCount() const { return playCount_; }

  // Moves a playing source by a number of unscaled ticks; the audio tick calls it once a frame. A source does not
  // move in the frame it started or resumed.
  void Advance(int64_t ticks);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void BeginPlayback();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool mute_ = false;
  AudioSourceState state_ = AudioSourceState::Stopped;
  double positionTicks_ = 0;
  int64_t heldFrame_ = -1;
  int playCount_ = 0;
};
