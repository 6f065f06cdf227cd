/*
 * Plays the game's audio sources through SDL_mixer, giving a source its own mixer channel when it
 * first has something to play. Mirror compares a source with the state, play count and clip
 * recorded for it at the last call, and turns the differences into start, pause, resume or halt.
 * Starting goes through ChunkFor, which generates and caches samples, and TakeChannel, which hands
 * out a free channel. Open has to succeed before Mirror does anything, and Forget gives the
 * channel back.
 */
#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/log/Log.h"
#include "platform/sdl/PlaceholderSound.h"

namespace {
constexpr int kFirstChannels = 16;

// Pitches closer than this share one generated clip.
float QuantisedPitch(float pitch) {
  // Steps of 0.05: a pitch of 1.02 gives 20.4, rounds to 20 and plays at 1.0, while 1.03 gives
  // 20.6 and plays at 1.05. The sign is dropped.
  float p = std::fabs(pitch);
  if (!std::isfinite(p) || p == 0) return 1;
  return std::round(p * 20.0f) / 20.0f;
}
}  // namespace

SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::Open() {
  if (open_) return true;
  // A failed attempt is remembered, so later calls return at once and the warning is logged a
  // single time.
  if (triedAndFailed_) return false;
  std::string reason;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) reason = SDL_GetError();
    else ownsAudioSubsystem_ = true;
  }
  // No format changes allowed: the mixer converts, so clips are always made in one format.
  if (reason.empty() && Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) reason = Mix_GetError();
  if (!reason.empty()) {
    // The audio subsystem is shut down here only if this object started it; one that was already
    // running is left alone.
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudioSubsystem_ = false;
    triedAndFailed_ = true;
    LogWarning("Audio: no sound device (" + reason + "); the game goes on silently");
    return false;
  }
  channelCount_ = Mix_AllocateChannels(kFirstChannels);
  channelUsed_.assign(static_cast<size_t>(channelCount_), false);
  open_ = true;
  return true;
}

void SdlAudioOutput::Close() {
  if (!open_) return;
  // Channels stop first, then the chunks go, and only then the sample buffers they point into.
  Mix_HaltChannel(-1);
  for (auto& [key, clip] : clips_)
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
  clips_.clear();
  voices_.clear();
  channelUsed_.clear();
  channelCount_ = 0;
  Mix_CloseAudio();
  if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ownsAudioSubsystem_ = false;
  open_ = false;
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const AudioClip& clip, float pitch) {
  float p = QuantisedPitch(pitch);
  std::string key = clip.name() + "|" + std::to_string(clip.length()) + "|" + std::to_string(p);
  auto it = clips_.find(key);
  if (it != clips_.end()) return it->second.chunk;
  // The entry is made even when no samples come out, so an empty clip is cached as a null chunk
  // and not generated again.
  Clip& made = clips_[key];
  std::vector<int16_t> mono = PlaceholderSound::Generate(clip.name(), clip.length(), kSampleRate, p);
  made.samples.resize(mono.size() * 2);
  // The device is opened with two channels, so each mono sample is written twice, left and right.
  for (size_t i = 0; i < mono.size(); ++i) made.samples[2 * i] = made.samples[2 * i + 1] = mono[i];
  if (!made.samples.empty()) {
    // The chunk borrows the samples, which stay in place for as long as the clip is held.
    made.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(made.samples.data()),
                                   static_cast<Uint32>(made.samples.size() * sizeof(int16_t)));
  }
  return made.chunk;
}

int SdlAudioOutput::TakeChannel() {
  for (int i = 0; i < channelCount_; ++i)
    if (!channelUsed_[static_cast<size_t>(i)]) {
      channelUsed_[static_cast<size_t>(i)] = true;
      return i;
    }
  // With all 16 channels taken the mixer grows to 32 and the caller gets channel 16, the first new
  // one. Returns -1 if the mixer grants no more.
  int grown = Mix_AllocateChannels(channelCount_ * 2);
  if (grown <= channelCount_) return -1;
  channelUsed_.resize(static_cast<size_t>(grown), false);
  int channel = channelCount_;
  channelCount_ = grown;
  channelUsed_[static_cast<size_t>(channel)] = true;
  return channel;
}

void SdlAudioOutput::Start(const AudioSource& source, Voice& voice) {
  Mix_Chunk* chunk = source.clip() ? ChunkFor(*source.clip(), source.pitch()) : nullptr;
  // The old sound stops even when there is no new chunk; the voice keeps its channel for the next
  // start.
  if (voice.channel >= 0) Mix_HaltChannel(voice.channel);
  if (!chunk) return;
  if (voice.channel < 0) voice.channel = TakeChannel();
  if (voice.channel < 0) return;
  // A loop count of -1 repeats without end, 0 plays once.
  Mix_PlayChannel(voice.channel, chunk, source.loop() ? -1 : 0);
}

void SdlAudioOutput::Mirror(const AudioSource& source) {
  if (!open_) return;
  Voice& voice = voices_[&source];
  AudioSourceState want = source.state();
  const AudioClip* clip = source.clip().get();
  // Play() counts even while playing: a new count means the clip starts over.
  bool fresh = voice.playCount != source.playCount() || voice.clip != clip;
  if (want == AudioSourceState::Stopped) {
    if (voice.channel >= 0 && voice.state != AudioSourceState::Stopped) Mix_HaltChannel(voice.channel);
  } else if (fresh || voice.state == AudioSourceState::Stopped) {
    Start(source, voice);
    if (want == AudioSourceState::Paused && voice.channel >= 0) Mix_Pause(voice.channel);
  } else if (want == AudioSourceState::Playing && voice.state == AudioSourceState::Paused) {
    Mix_Resume(voice.channel);
  } else if (want == AudioSourceState::Paused && voice.state == AudioSourceState::Playing) {
    Mix_Pause(voice.channel);
  }
  // Volume comes after any start, since the channel may have just been assigned. A volume of 0.5
  // becomes 64 of 128.
  if (voice.channel >= 0) {
    float v = source.mute() ? 0.0f : source.volume();
    Mix_Volume(voice.channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
  }
  voice.state = want;
  voice.playCount = source.playCount();
  voice.clip = clip;
}

// Voices are keyed by the source's address, so this must run before a source goes away, or a new
// one at the same address would inherit its voice.
void SdlAudioOutput::Forget(const AudioSource& source) {
  auto it = voices_.find(&source);
  if (it == voices_.end()) return;
  if (open_ && it->second.channel >= 0) {
    Mix_HaltChannel(it->second.channel);
    channelUsed_[static_cast<size_t>(it->second.channel)] = false;
  }
  voices_.erase(it);
}

int SdlAudioOutput::ChannelOf(const AudioSource& source) const {
  auto it = voices_.find(&source);
  return it == voices_.end() ? -1 : it->second.channel;
}
