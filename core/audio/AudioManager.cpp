#include "core/audio/AudioManager.h"

#include "core/flow/GameReset.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/media/Resources.h"
#include "engine/rx/TimerScheduler.h"
#include "engine/scene/GameObject.h"

namespace Game {

namespace {
// The cached pool; it reads null once its object is gone, and the next Instance makes a new one.
Ref<AudioManager>& Cached() {
  static Ref<AudioManager> pool;
  return pool;
}

[[maybe_unused]] const bool kReset = GameReset::Register("Game.AudioManager", [] { AudioManager::Reset(); });
}  // namespace

AudioManager* AudioManager::Instance() {
  Ref<AudioManager>& pool = Cached();
  if (!pool) {
    Log("instance");
    if (!Application::isPlaying()) return nullptr;
    GameObject* owner = GameObject::Find("GameViewController");
    GameObject* go = GameObject::Create("Game.AudioManager", owner ? owner->transform() : nullptr);
    pool = MakeRef(go->AddComponent<AudioManager>());
  }
  return pool.get();
}

void AudioManager::Reset() { Cached() = nullptr; }

void AudioManager::AudioSet(const std::string& key, const std::string& path) {
  if (audioPool.count(key)) return;
  // A missing clip is warned about by the load and leaves a silent source, so the key still answers.
  std::shared_ptr<AudioClip> clip = Resources::Load<AudioClip>(kClipFolder + path);
  auto* source = gameObject()->AddComponent<AudioSource>();
  source->SetClip(std::move(clip));
  audioPool[key] = source;
}

void AudioManager::Play(const std::string& key, int delay, bool isLoop, bool isAwake) {
  auto it = audioPool.find(key);
  if (it == audioPool.end()) return;
  AudioSource* source = it->second;
  source->SetLoop(isLoop);
  source->SetPlayOnAwake(isAwake);
  source->SetPitch(Pitch);
  source->SetVolume(Volume);
  Ref<AudioSource> later = MakeRef(source);
  Timer(static_cast<float>(delay) / 1000.0f, [later] {
    // The pool may have left the scene while the effect waited.
    if (AudioSource* s = later.get()) s->Play();
  });
}

void AudioManager::Stop(const std::string& key) {
  auto it = audioPool.find(key);
  if (it != audioPool.end()) it->second->Stop();
}

void AudioManager::StopAll() {
  for (auto& [key, source] : audioPool) source->Stop();
}

void AudioManager::PauseAll(bool pause) {
  for (auto& [key, source] : audioPool) {
    if (pause)
      source->Pause();
    else
      source->UnPause();
  }
}

}  // namespace Game
