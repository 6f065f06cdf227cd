/*
 * Places tweens and callbacks as steps on a tick timeline and plays them as one tween. Building
 * comes first, and CanBuild refuses it once Prepare has run. In play, GotoLocal turns local time
 * into a round and an eased position on the content timeline, and MoveContent sweeps the steps to
 * it. Each step remembers which side of it the playhead was on, so callback steps fire on
 * crossings rather than on each pass.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"

bool SequenceCore::CanBuild(const char* what) const {
  if (!IsActive()) {
    LogWarning(std::string("Sequence: ") + what + " on a finished or killed sequence is ignored");
    return false;
  }
  // Prepare runs on the first pass, even during the delay, so prepared_ closes building while
  // captured is still false.
  if (captured || prepared_) {
    LogWarning(std::string("Sequence: ") + what + " after the sequence started is ignored");
    return false;
  }
  return true;
}

bool SequenceCore::Adopt(const std::shared_ptr<TweenCore>& tween) {
  if (!CanBuild("adding a tween")) return false;
  if (!tween) {
    LogWarning("Sequence: adding an empty tween handle is ignored");
    return false;
  }
  for (const TweenCore* p = this; p; p = p->parent) {
    if (p == tween.get()) {
      LogWarning("Sequence: a sequence cannot hold itself");
      return false;
    }
  }
  if (tween->parent) {
    LogWarning("Sequence: a tween already in a sequence cannot be added again");
    return false;
  }
  if (!tween->IsActive()) {
    LogWarning("Sequence: a finished or killed tween cannot be added");
    return false;
  }
  if ((tween->captured && !tween->instantWritten) || tween->elapsedTicks > 0) {
    LogWarning("Sequence: a tween that already started cannot be added");
    return false;
  }
  // Inside a sequence a zero-length tween writes when the playhead reaches it, not when it was made.
  tween->UndoInstantWrite();
  tween->parent = this;
  tween->paused = false;
  return true;
}

void SequenceCore::Place(int64_t at, const std::shared_ptr<TweenCore>& tween) {
  Step step;
  step.at = std::max<int64_t>(at, 0);
  step.tween = tween;
  // Adopt has already set the parent, so an endless tween measures one round here, not INT64_MAX.
  // With 100 ticks so far, appending a 40-tick tween puts it at 100 and raises the duration to
  // 140.
  step.length = tween->TotalTicks();
  steps_.push_back(std::move(step));
  lastStart_ = steps_.back().at;
  durationTicks = std::max(durationTicks, steps_.back().at + steps_.back().length);
}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
  if (Adopt(tween)) Place(durationTicks, tween);
}

void SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
  if (Adopt(tween)) Place(lastStart_, tween);
}

// This also moves lastStart_, so a following Join lines up with the inserted tween; intervals and
// callbacks leave lastStart_ alone.
void SequenceCore::Insert(int64_t at, const std::shared_ptr<TweenCore>& tween) {
  if (Adopt(tween)) Place(at, tween);
}

void SequenceCore::AppendInterval(int64_t ticks) {
  if (!CanBuild("AppendInterval")) return;
  durationTicks += std::max<int64_t>(ticks, 0);
}

void SequenceCore::InsertCallback(int64_t at, TweenCallback callback) {
  if (!CanBuild("adding a callback")) return;
  Step step;
  step.at = std::max<int64_t>(at, 0);
  step.callback = std::move(callback);
  steps_.push_back(std::move(step));
  durationTicks = std::max(durationTicks, steps_.back().at);
}

void SequenceCore::Prepare() {
  if (prepared_) return;
  prepared_ = true;
  // Steps may have had their delay or loops changed after they were added.
  for (Step& step : steps_) {
    if (!step.tween) continue;
    step.tween->Prepare();
    step.length = step.tween->TotalTicks();
    // Start times stay as built: a step that has grown overlaps the next one instead of pushing it
    // back.
    durationTicks = std::max(durationTicks, step.at + step.length);
  }
}

// With d = 1000 and InQuad, pos 500 gives f = 0.5, eased 0.25 and tick 250. Linear avoids the
// float rounding, and the clamp holds an overshooting curve such as OutBack at the end. Other
// curves divide by d, so it must not be 0.
int64_t SequenceCore::Warp(int64_t pos, bool reversed) const {
  const int64_t d = durationTicks;
  if (ease == Ease::Linear) return reversed ? d - pos : pos;
  double f = static_cast<double>(pos) / static_cast<double>(d);
  if (reversed) f = 1 - f;
  double eased = EaseValue(ease, static_cast<float>(f));
  return std::clamp<int64_t>(std::llround(eased * static_cast<double>(d)), 0, d);
}

int64_t SequenceCore::LegEnd(int64_t leg) const { return Warp(durationTicks, Reversed(leg)); }

int64_t SequenceCore::LegStart(int64_t leg) const { return Warp(0, Reversed(leg)); }

bool SequenceCore::GotoLocal(int64_t t, bool backward, bool silent) {
  Prepare();
  const int64_t d = durationTicks;
  int64_t leg = 0;
  int64_t to = 0;
  if (t < delayTicks) {
    // Time running back into the delay (inside a yoyo sequence) unwinds every step.
    if (!(backward && captured)) return false;
    playedTicks = 0;
    // Position -1 lies before steps that start at 0 as well, so they are unwound too.
    to = -1;
  } else {
    if (!captured) {
      captured = true;
      CacheTiming();
    }
    const int64_t played = t - delayTicks;
    playedTicks = played;
    const int rounds = EffectiveLoops();
    if (d <= 0) {
      to = 0;
    } else if (rounds > 0 && played >= d * rounds) {
      leg = rounds - 1;
      to = LegEnd(leg);
    } else {
      leg = played / d;
      to = Warp(played % d, Reversed(leg));
    }
  }
  // Skipped rounds are played out so that their callbacks fire. With linear 100-tick Restart
  // rounds, going from 90 to 210 sweeps to 100, resets, sweeps to 100, resets, then moves to 10.
  while (leg_ < leg) {
    MoveContent(LegEnd(leg_), silent);
    if (!IsActive()) return true;
    ++leg_;
    // A restarted round begins before every step again: values go back to their start without callbacks.
    if (loopType == LoopType::Restart) MoveContent(-1, true);
  }
  while (leg_ > leg) {
    MoveContent(LegStart(leg_), silent);
    if (!IsActive()) return true;
    --leg_;
    if (loopType == LoopType::Restart) MoveContent(d, true);
  }
  MoveContent(to, silent);
  return true;
}

// Backward runs the steps in reverse, so when overlapping tweens of one value are unwound, the one
// added first writes last. A callback can kill the sequence, hence the check after each step.
void SequenceCore::MoveContent(int64_t to, bool silent) {
  const bool forward = to >= position_;
  position_ = to;
  if (forward) {
    for (size_t i = 0; i < steps_.size(); ++i) {
      StepForward(steps_[i], to, silent);
      if (!IsActive()) return;
    }
  } else {
    for (size_t i = steps_.size(); i-- > 0;) {
      StepBackward(steps_[i], to, silent);
      if (!IsActive()) return;
    }
  }
}

namespace {
// A zero length gives After at local 0, so callbacks go from Before to After with no Inside.
template <typename Side>
Side SideAt(int64_t local, int64_t length) {
  if (local < 0) return Side::Before;
  if (local >= length) return Side::After;
  return Side::Inside;
}

// True when a nested tween may still be moved; one whose target is gone is killed with its children instead.
bool CanStep(TweenCore& tween) {
  if (tween.killed) return false;
  if (tween.TargetDead()) {
    tween.KillTree();
    return false;
  }
  return true;
}
}  // namespace

void SequenceCore::StepForward(Step& step, int64_t to, bool silent) {
  const int64_t local = to - step.at;
  const Side side = SideAt<Side>(local, step.length);
  if (side == Side::Before || step.side == Side::After) return;
  if (!step.tween) {
    // Marked before the call, so a callback that completes the root through Kill does not fire
    // again for the same crossing.
    step.side = Side::After;
    if (!silent) FireTweenCallback(step.callback);
    return;
  }
  TweenCore& tween = *step.tween;
  if (!CanStep(tween)) return;
  // Capping at the length makes a jump land on the exact end: with at 100 and length 50, a
  // playhead at 180 gives local 80 and the tween goes to 50.
  const bool played = tween.GotoLocal(std::min(local, step.length), false, silent);
  step.side = side;
  if (silent || !IsActive() || tween.killed) return;
  if (played && tween.onUpdate) {
    FireTweenCallback(tween.onUpdate);
    if (!IsActive() || tween.killed) return;
  }
  if (side == Side::After) FireTweenCallback(tween.onComplete);
}

// Unwinds a step once the playhead is before its end, with the step's OnUpdate but not its
// OnComplete. A callback at 0 does not fire when a yoyo leg returns to 0, since local 0 still
// counts as After.
void SequenceCore::StepBackward(Step& step, int64_t to, bool silent) {
  const int64_t local = to - step.at;
  const Side side = SideAt<Side>(local, step.length);
  if (step.side == Side::Before || side == Side::After) return;
  if (!step.tween) {
    step.side = Side::Before;
    if (!silent) FireTweenCallback(step.callback);
    return;
  }
  TweenCore& tween = *step.tween;
  if (!CanStep(tween)) return;
  const bool played = tween.GotoLocal(std::max<int64_t>(local, 0), true, silent);
  step.side = side;
  if (silent || !IsActive() || tween.killed) return;
  if (played && tween.onUpdate) FireTweenCallback(tween.onUpdate);
}

void SequenceCore::KillTree() {
  killed = true;
  for (Step& step : steps_) {
    if (step.tween) step.tween->KillTree();
  }
}

void SequenceCore::ReleaseCallbacks() {
  TweenCore::ReleaseCallbacks();
  for (Step& step : steps_) {
    step.callback.reset();
    if (step.tween) step.tween->ReleaseCallbacks();
  }
}

Sequence& Sequence::Append(const Tween& tween) {
  if (core_) sequence()->Append(tween.core());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (core_) sequence()->Join(tween.core());
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  if (core_) sequence()->Insert(SecondsToTicks(at), tween.core());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (core_) sequence()->AppendInterval(SecondsToTicks(seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  // The duration is read now, so a tween appended next starts on this same tick. Steps run in the
  // order added, so the callback fires before that tween's first write.
  if (core_) sequence()->InsertCallback(sequence()->durationTicks, MakeTweenCallback(std::move(fn)));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (core_) sequence()->InsertCallback(SecondsToTicks(at), MakeTweenCallback(std::move(fn)));
  return *this;
}

namespace tw {
::Sequence Sequence() {
  auto core = std::make_shared<SequenceCore>();
  TweenManager::Instance().Add(core);
  return ::Sequence(std::move(core));
}
}  // namespace tw
