/*
 * Keeps the sources and the current output in one function-local state that the static methods
 * share. The output pointer starts at the built-in silent output and returns to it on null or
 * Reset, so it can be used without a null check. Tick advances every source before mirroring the
 * first, so the output sees them all at the same moment.
 */
#include "engine/media/AudioSystem.h"

#include <algorithm>

#include "engine/loop/GameClock.h"
#include "engine/media/AudioSource.h"

namespace {

struct AudioState {
  std::vector<AudioSource*> sources;
  NullAudioOutput silent;
  AudioOutput* output = &silent;
};

AudioState& State() {
  static AudioState state;
  return state;
}

}  // namespace

void AudioSystem::Tick() {
  AudioState& s = State();
  int64_t delta = GameClock::Instance().unscaledDeltaTicks;
  for (AudioSource* source : s.sources) source->Advance(delta);
  for (AudioSource* source : s.sources) s.output->Mirror(*source);
}

const std::vector<AudioSource*>& AudioSystem::sources() { return State().sources; }

void AudioSystem::SetOutput(AudioOutput* output) { State().output = output ? output : &State().silent; }

AudioOutput& AudioSystem::output() { return *State().output; }

void AudioSystem::Reset() {
  State().sources.clear();
  State().output = &State().silent;
}

void AudioSystem::Add(AudioSource* source) {
  auto& sources = State().sources;
  if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
  auto& sources = State().sources;
  auto it = std::find(sources.begin(), sources.end(), source);
  if (it == sources.end()) return;
  sources.erase(it);
  // Forget is sent only for a source that was listed, once it has left the list.
  State().output->Forget(*source);
}
