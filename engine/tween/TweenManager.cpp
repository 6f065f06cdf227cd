#include "engine/tween/TweenManager.h"

#include "engine/loop/GameClock.h"

TweenManager& TweenManager::Instance() {
  static TweenManager manager;
  return manager;
}

void TweenManager::Add(std::shared_ptr<TweenCore> core) {
  if (!core) return;
  core->createdFrame = GameClock::Instance().frame;
  TweenCore* raw = core.get();
  roots_.push_back(std::move(core));
  if (!raw->IsSequence() && raw->durationTicks <= 0 && raw->delayTicks <= 0 && !raw->TargetDead()) {
    raw->WriteInstantly();
  }
}

void TweenManager::Tick() {
  const GameClock& clock = GameClock::Instance();
  const int64_t frame = clock.frame;
  const int64_t delta = clock.scaledDeltaTicks;
  const uint64_t generation = generation_;
  ticking_ = true;
  // Tweens made during the pass land after n and are skipped: they first advance next frame.
  const size_t n = roots_.size();
  for (size_t i = 0; i < n; ++i) {
    if (generation != generation_) break;
    // The element stays owned by roots_ (or retired_ after a reset) for the whole pass.
    TweenCore* core = roots_[i].get();
    if (!core->IsActive() || core->parent || core->paused || core->createdFrame == frame) continue;
    if (core->TargetDead()) {
      core->KillTree();
      continue;
    }
    core->AdvanceRoot(delta);
  }
  ticking_ = false;
  Compact();
  if (callbackDepth_ == 0) ReleaseRetired();
}

void TweenManager::Compact() {
  size_t kept = 0;
  for (size_t r = 0; r < roots_.size(); ++r) {
    TweenCore* core = roots_[r].get();
    if (core->IsActive() && !core->parent) {
      if (kept != r) roots_[kept] = std::move(roots_[r]);
      ++kept;
    } else if (!core->parent) {
      // A nested tween belongs to its sequence now; a finished root drops its captures.
      retired_.push_back(std::move(roots_[r]));
    }
  }
  roots_.resize(kept);
}

void TweenManager::ReleaseRetired() {
  // Moved out first: releasing may free objects whose destructors touch the tweens again.
  std::vector<std::shared_ptr<TweenCore>> done;
  done.swap(retired_);
  for (auto& core : done) core->ReleaseCallbacks();
  done.clear();
  if (retired_.empty()) retired_.swap(done);
}

void TweenManager::Reset() {
  ++generation_;
  for (auto& core : roots_) {
    core->KillTree();
    retired_.push_back(std::move(core));
  }
  roots_.clear();
  if (!ticking_ && callbackDepth_ == 0) ReleaseRetired();
}

int TweenManager::ActiveCount() const {
  int count = 0;
  for (const auto& core : roots_) {
    if (core->IsActive() && !core->parent) ++count;
  }
  return count;
}

int TweenManager::Kill(std::string_view id, bool complete) {
  int count = 0;
  // Tweens made by completion callbacks during this call are not part of the group being killed.
  const size_t n = roots_.size();
  for (size_t i = 0; i < n && i < roots_.size(); ++i) {
    // Held here: a completion callback may reset the manager while this tween is being completed.
    std::shared_ptr<TweenCore> core = roots_[i];
    if (core->parent || !core->IsActive() || core->id != id) continue;
    core->Kill(complete);
    ++count;
  }
  return count;
}

int TweenManager::Pause(std::string_view id) {
  int count = 0;
  for (auto& core : roots_) {
    if (core->parent || !core->IsActive() || core->id != id) continue;
    core->paused = true;
    ++count;
  }
  return count;
}

int TweenManager::Play(std::string_view id) {
  int count = 0;
  for (auto& core : roots_) {
    if (core->parent || !core->IsActive() || core->id != id) continue;
    core->paused = false;
    ++count;
  }
  return count;
}

bool TweenManager::IsTweening(std::string_view id) const {
  for (const auto& core : roots_) {
    if (!core->parent && core->IsActive() && core->id == id) return true;
  }
  return false;
}

void TweenManager::LeaveCallback() {
  --callbackDepth_;
  if (callbackDepth_ == 0 && !ticking_ && !retired_.empty()) ReleaseRetired();
}
