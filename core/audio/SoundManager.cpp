/*
 * Forwards sound requests to the registered scene component and drops them when there is none.
 * Play and stop calls check the mute flag first, then resolve the component through Target; volume
 * calls skip the mute check.
 */
#include "core/audio/SoundManager.h"

#include "core/audio/SoundManagerEntity.h"
#include "core/flow/GameReset.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace {
[[maybe_unused]] const bool kReset = GameReset::Register("SoundManager", [] { SoundManager::Instance().Reset(); });
}  // namespace

SoundManager& SoundManager::Instance() {
  static SoundManager manager;
  return manager;
}

void SoundManager::init(SoundManagerEntity* entity) {
  entity_ = MakeRef(entity);
  // Registering null leaves the facade marked as not ready.
  inited = entity_.get() != nullptr;
}

// Callers must check the result, since null is an ordinary outcome that only logs a warning.
SoundManagerEntity* SoundManager::Target(const char* operation) const {
  SoundManagerEntity* target = entity_.get();
  if (!target) LogWarning(std::string("SoundManager.") + operation + ": no sound component in the scene");
  return target;
}

void SoundManager::PlayBGM(const std::string& name) {
  if (mute) return;
  if (SoundManagerEntity* target = Target("PlayBGM")) target->PlayBGM(name);
}

void SoundManager::PlaySound(const std::string& name) {
  // Checked before Target, so muted calls log no warning about a missing component.
  if (mute) return;
  if (SoundManagerEntity* target = Target("PlaySound")) target->PlaySound(name);
}

void SoundManager::StopBGM(bool isFade) {
  if (mute) return;
  if (SoundManagerEntity* target = Target("StopBGM")) target->StopBGM(isFade);
}

void SoundManager::StopSound(const std::string& name) {
  if (mute) return;
  if (SoundManagerEntity* target = Target("StopSound")) target->StopSound(name);
}

void SoundManager::SetVolume(float volume) {
  if (SoundManagerEntity* target = Target("SetVolume")) target->SetVolume(volume);
}

void SoundManager::Mute() { SetVolume(0); }

void SoundManager::ToggleVolume(bool on) { SetVolume(on ? 0.8f : 0.0f); }

void SoundManager::Unregister(SoundManagerEntity* entity) {
  // A newer component may have registered since; only the registered one may take itself out.
  if (entity_.get() != entity) return;
  entity_ = nullptr;
  inited = false;
}

// Also clears mute, which Unregister leaves as it was.
void SoundManager::Reset() {
  entity_ = nullptr;
  inited = false;
  mute = false;
}
