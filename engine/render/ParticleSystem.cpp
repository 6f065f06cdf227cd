#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/GameClock.h"
#include "engine/scene/GameObject.h"

namespace {
std::vector<ParticleSystem*>& Registry() {
  static std::vector<ParticleSystem*> systems;
  return systems;
}
}  // namespace

ParticleSystem::ParticleSystem() { Registry().push_back(this); }

ParticleSystem::~ParticleSystem() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void ParticleSystem::SetDuration(float seconds) {
  if (!std::isfinite(seconds)) return;
  duration_ = std::max(seconds, 0.05f);
}

void ParticleSystem::Play() {
  GameObject* go = gameObject();
  if (!go || destroyed() || !go->activeInHierarchy()) {
    LogWarning("particle system on \"" + (go ? go->name() : std::string("?")) + "\" cannot play while inactive");
    return;
  }
  if (state_ == State::Paused) {
    state_ = State::Playing;
    heldFrame_ = GameClock::Instance().frame;
    return;
  }
  state_ = State::Playing;
  elapsedTicks_ = 0;
  stopActionDue_ = false;
  ++playCount_;
  // The frame's own time passed before the call, so the run first moves in the next frame.
  heldFrame_ = GameClock::Instance().frame;
}

void ParticleSystem::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void ParticleSystem::Stop() {
  if (state_ == State::Stopped) return;
  state_ = State::Stopped;
  stopActionDue_ = true;
}

float ParticleSystem::time() const { return static_cast<float>(TicksToSeconds(elapsedTicks_)); }

void ParticleSystem::Advance(int64_t ticks) {
  if (state_ != State::Playing || heldFrame_ == GameClock::Instance().frame) return;
  elapsedTicks_ += ticks;
  int64_t length = SecondsToTicks(duration_);
  if (elapsedTicks_ < length) return;
  if (loop_) {
    elapsedTicks_ %= length;
    return;
  }
  elapsedTicks_ = length;
  state_ = State::Stopped;
  stopActionDue_ = true;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake_) Play();
}

void ParticleSystem::OnDisable() {
  // Hiding the effect clears it; no stop action, the object is already on its way out or hidden.
  state_ = State::Stopped;
  elapsedTicks_ = 0;
  stopActionDue_ = false;
}

void ParticleSystem::Tick() {
  int64_t ticks = GameClock::Instance().scaledDeltaTicks;
  // Stop actions may destroy objects and so other systems; work on a snapshot and skip the dead.
  std::vector<ParticleSystem*> batch = Registry();
  for (ParticleSystem* ps : batch) {
    if (ps->destroyed()) continue;
    ps->Advance(ticks);
  }
  for (ParticleSystem* ps : batch) {
    // Destroyed systems stay in memory until the late pass frees them, so the snapshot stays valid.
    if (ps->destroyed() || !ps->stopActionDue_) continue;
    ps->stopActionDue_ = false;
    GameObject* go = ps->gameObject();
    switch (ps->stopAction_) {
      case ParticleSystemStopAction::None: break;
      case ParticleSystemStopAction::Disable: go->SetActive(false); break;
      case ParticleSystemStopAction::Destroy: ::Destroy(go); break;
    }
  }
}

void ParticleSystem::Reset() {
  for (ParticleSystem* ps : Registry()) ps->stopActionDue_ = false;
}
