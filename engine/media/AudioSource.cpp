/*
 * Runs the playback state of one audio source as a small state machine over a position in ticks. A
 * source registers with AudioSystem when constructed and is removed on destruction. Play and
 * OnEnable both start through BeginPlayback, Advance then moves the position, and Stop is the
 * shared way back to the beginning.
 */
#include "engine/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/loop/GameClock.h"
#include "engine/media/AudioSystem.h"
#include "engine/scene/GameObject.h"

AudioSource::AudioSource() { AudioSystem::Add(this); }

AudioSource::~AudioSource() { AudioSystem::Remove(this); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves playback running.
  if (clip == clip_) return;
  clip_ = std::move(clip);
  Stop();
}

void AudioSource::SetVolume(float volume) {
  if (std::isnan(volume)) return;
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
  if (std::isnan(pitch)) return;
  pitch_ = std::clamp(pitch, -3.0f, 3.0f);
}

float AudioSource::time() const { return static_cast<float>(positionTicks_ / kTicksPerSecond); }

void AudioSource::SetTime(float seconds) {
  if (std::isnan(seconds)) return;
  double length = clip_ ? static_cast<double>(clip_->lengthTicks()) : 0.0;
  // The state is untouched, so a playing non-looping source moved to its end stops at the next
  // Advance that is not held. Without a clip the position is 0.
  positionTicks_ = std::clamp(static_cast<double>(seconds) * kTicksPerSecond, 0.0, length);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    std::string name = gameObject() ? gameObject()->name() : std::string();
    LogWarning("AudioSource: can not play a disabled audio source on \"" + name + "\"");
    return;
  }
  BeginPlayback();
}

void AudioSource::BeginPlayback() {
  ++playCount_;
  positionTicks_ = 0;
  if (!clip_) {
    state_ = AudioSourceState::Stopped;
    return;
  }
  state_ = AudioSourceState::Playing;
  // Remembering the frame makes Advance skip it, so time that passed before the start is not
  // counted.
  heldFrame_ = GameClock::Instance().frame;
}

void AudioSource::Pause() {
  if (state_ == AudioSourceState::Playing) state_ = AudioSourceState::Paused;
}

void AudioSource::UnPause() {
  if (state_ != AudioSourceState::Paused) return;
  state_ = AudioSourceState::Playing;
  heldFrame_ = GameClock::Instance().frame;
}

void AudioSource::Stop() {
  state_ = AudioSourceState::Stopped;
  positionTicks_ = 0;
}

void AudioSource::Advance(int64_t ticks) {
  if (state_ != AudioSourceState::Playing || !clip_ || heldFrame_ == GameClock::Instance().frame) return;
  // The absolute value makes a pitch of -2 run forwards at double speed.
  positionTicks_ += static_cast<double>(ticks) * std::fabs(pitch_);
  double length = static_cast<double>(clip_->lengthTicks());
  if (positionTicks_ < length) return;
  // A loop keeps its overshoot: position 130 in a clip of 100 ticks continues at 30. A zero-length
  // loop stays playing at 0, since fmod by 0 would give NaN.
  if (loop_ && length > 0)
    positionTicks_ = std::fmod(positionTicks_, length);
  else if (!loop_)
    Stop();
  else
    positionTicks_ = 0;
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) BeginPlayback();
}

// A source that leaves the scene, or is switched off, falls silent; enabling it again starts over.
void AudioSource::OnDisable() { Stop(); }

// The destructor calls Remove again for the same source.
void AudioSource::OnDestroy() { AudioSystem::Remove(this); }
