/*
 * Plays one tween in whole ticks from delay to end. AdvanceRoot adds time to a root tween and
 * calls GotoLocal, which captures the start values once the delay is over, turns played time into
 * progress and writes the eased value; a sequence calls GotoLocal on its children directly.
 * Callbacks may kill the tween, so IsActive is checked again before going on.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <climits>

#include "engine/log/Log.h"
#include "engine/loop/GameClock.h"
#include "engine/tween/TweenManager.h"

namespace {
constexpr int64_t kEndless = INT64_MAX;

// Keeps the callback depth right even if a callback throws.
struct CallbackGuard {
  CallbackGuard() { TweenManager::Instance().EnterCallback(); }
  ~CallbackGuard() { TweenManager::Instance().LeaveCallback(); }
  CallbackGuard(const CallbackGuard&) = delete;
  CallbackGuard& operator=(const CallbackGuard&) = delete;
};
}  // namespace

void FireTweenCallback(const TweenCallback& callback) {
  TweenCallback keep = callback;
  if (!keep || !*keep) return;
  CallbackGuard guard;
  (*keep)();
}

TweenCallback MakeTweenCallback(std::function<void()> fn) {
  if (!fn) return nullptr;
  return std::make_shared<const std::function<void()>>(std::move(fn));
}

int TweenCore::EffectiveLoops() const {
  if (loops == 0) return 1;
  if (loops < 0) return parent ? 1 : -1;
  return loops;
}

int64_t TweenCore::TotalTicks() const {
  int64_t duration = std::max<int64_t>(durationTicks, 0);
  // A zero-length tween cannot repeat: endless rounds of nothing would never end.
  if (duration == 0) return delayTicks;
  int rounds = EffectiveLoops();
  if (rounds < 0) return kEndless;
  int64_t played = 0;
  // The second test subtracts so that adding the delay cannot overflow; a total too large to hold
  // counts as endless.
  if (__builtin_mul_overflow(duration, static_cast<int64_t>(rounds), &played) || played > kEndless - delayTicks) {
    return kEndless;
  }
  return delayTicks + played;
}

float TweenCore::ProgressAt(int64_t played) const {
  if (durationTicks <= 0) return 1;
  // The first round needs no integer division; this runs for every tween in every pass.
  if (played < durationTicks) return static_cast<float>(static_cast<double>(played) * inverseDuration_);
  int rounds = EffectiveLoops();
  bool yoyo = loopType == LoopType::Yoyo;
  // The end needs its own case: after 2 Restart rounds of 100, 200 % 100 is 0, which would show
  // the start. Within the rounds, yoyo at 130 gives round 1, pos 30 and 1 - 0.3 = 0.7.
  if (rounds > 0 && played >= durationTicks * rounds) return yoyo && rounds % 2 == 0 ? 0.0f : 1.0f;
  int64_t round = played / durationTicks;
  int64_t pos = played % durationTicks;
  float f = static_cast<float>(static_cast<double>(pos) * inverseDuration_);
  if (yoyo && (round & 1)) f = 1 - f;
  return f;
}

bool TweenCore::GotoLocal(int64_t t, bool backward, bool silent) {
  (void)silent;
  if (t < delayTicks) {
    // Time running back into the delay (inside a yoyo sequence) shows the start again.
    if (backward && captured) {
      playedTicks = 0;
      Apply(0, 0);
      return true;
    }
    return false;
  }
  // Capturing waits until the delay is over, so changes made to the value meanwhile count towards
  // its start.
  if (!captured) {
    Capture();
    captured = true;
    CacheTiming();
  }
  playedTicks = t - delayTicks;
  float f = ProgressAt(playedTicks);
  Apply(EaseValue(ease, f), f);
  return true;
}

void TweenCore::AdvanceRoot(int64_t delta) {
  if (instantWritten) {
    instantWritten = false;
    completed = true;
    FireTweenCallback(onComplete);
    return;
  }
  if (!captured) Prepare();
  // Until the start the delay can still change, so the total is worked out afresh.
  int64_t total = captured ? totalCache_ : TotalTicks();
  delta = std::max<int64_t>(delta, 0);
  // Comparing with total - delta avoids an overflowing sum: total 100, elapsed 90 and delta 30
  // stop at 100.
  elapsedTicks = elapsedTicks > total - delta ? total : elapsedTicks + delta;
  bool played = GotoLocal(elapsedTicks, false, false);
  if (!IsActive()) return;
  if (played && onUpdate) {
    FireTweenCallback(onUpdate);
    if (!IsActive()) return;
  }
  // OnUpdate may have paused the tween, which then does not complete in this pass.
  if (total != kEndless && elapsedTicks >= total && !paused) {
    completed = true;
    FireTweenCallback(onComplete);
  }
}

void TweenCore::SetDelay(float seconds) {
  if (captured && !instantWritten) {
    LogWarning("Tween: a delay set after the tween started is ignored");
    return;
  }
  delayTicks = std::max<int64_t>(SecondsToTicks(seconds), 0);
  if (delayTicks > 0) UndoInstantWrite();
}

void TweenCore::SetRelative(bool on) {
  if (captured && !instantWritten) {
    LogWarning("Tween: SetRelative after the tween started is ignored");
    return;
  }
  relative = on;
  if (instantWritten && !TargetDead()) {
    // The end value written at creation was absolute: write it again from the same start.
    Apply(0, 0);
    // Capture must see the restored start. From 10 with end 5, the tween wrote 5; it goes back to
    // 10, reads 10 and writes 15.
    Capture();
    Apply(1, 1);
  }
}

void TweenCore::SetLoops(int count, LoopType type) {
  loops = count < 0 ? -1 : (count == 0 ? 1 : count);
  loopType = type;
  // A running tween reads the cached total, so a new count has to refresh it.
  CacheTiming();
}

void TweenCore::CacheTiming() {
  totalCache_ = TotalTicks();
  inverseDuration_ = durationTicks > 0 ? 1.0 / static_cast<double>(durationTicks) : 0.0;
}

void TweenCore::Kill(bool complete) {
  if (!IsActive()) return;
  if (!complete || parent || TargetDead()) {
    KillTree();
    return;
  }
  if (instantWritten) {
    // The end value is already written, so only completion is left.
    instantWritten = false;
  } else {
    if (!captured) Prepare();
    if (TotalTicks() == kEndless) {
      // Completing an endless tween ends the round it is in.
      int64_t rounds = durationTicks > 0 ? playedTicks / durationTicks + 1 : 1;
      // With 100-tick rounds and 250 played, rounds is 3, so the jump ends at 300.
      loops = static_cast<int>(std::min<int64_t>(rounds, INT_MAX));
      CacheTiming();
    }
    elapsedTicks = TotalTicks();
    GotoLocal(elapsedTicks, false, false);
    if (!IsActive()) return;
  }
  completed = true;
  FireTweenCallback(onComplete);
}

void TweenCore::KillTree() { killed = true; }

void TweenCore::ReleaseCallbacks() {
  onUpdate.reset();
  onComplete.reset();
}

void TweenCore::UndoInstantWrite() {
  if (!instantWritten) return;
  // A destroyed target may already be freed: write nothing to it.
  if (!TargetDead()) Apply(0, 0);
  instantWritten = false;
  // Clearing captured makes the tween read its start value again when it really starts.
  captured = false;
}

void TweenCore::WriteInstantly() {
  Capture();
  captured = true;
  CacheTiming();
  Apply(1, 1);
  instantWritten = true;
}
