#include "engine/rx/TimerScheduler.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/GameClock.h"

namespace {

// Seconds as ticks, with NaN and out-of-range delays made safe before the conversion.
int64_t DelayTicks(float seconds, const char* what) {
  double s = seconds;
  if (std::isnan(s)) {
    LogWarning(std::string(what) + " with a delay that is not a number; treated as 0.");
    s = 0;
  }
  return SaturatingSecondsToTicks(s);
}

}  // namespace

TimerScheduler& TimerScheduler::Instance() {
  static TimerScheduler scheduler;
  return scheduler;
}

Disposable TimerScheduler::Timer(float delaySeconds, std::function<void()> fn) {
  return Schedule(DelayTicks(delaySeconds, "Timer"), false, 0, std::move(fn));
}

Disposable TimerScheduler::Interval(float firstSeconds, float periodSeconds, std::function<void()> fn) {
  int64_t period = DelayTicks(periodSeconds, "Interval");
  if (period < 0) {
    LogWarning("Interval with a negative period; it ticks every frame instead.");
    period = 0;
  }
  return Schedule(DelayTicks(firstSeconds, "Interval"), true, period, std::move(fn));
}

Disposable TimerScheduler::Schedule(int64_t delayTicks, bool repeating, int64_t periodTicks,
                                    std::function<void()> fn) {
  if (!fn) return {};
  const GameClock& clock = GameClock::Instance();
  auto entry = std::make_shared<Entry>();
  entry->fn = std::move(fn);
  // A delay of zero or less is due at once, which the frame rule turns into the next frame.
  entry->due = clock.scaledTicks + std::max<int64_t>(delayTicks, 0);
  entry->period = periodTicks;
  entry->createdFrame = clock.frame;
  entry->order = ++lastOrder_;
  entry->repeating = repeating;
  queue_.emplace(Key{entry->due, entry->order}, entry);
  std::weak_ptr<Entry> weak = entry;
  return Disposable([weak] {
    if (auto e = weak.lock()) TimerScheduler::Instance().Cancel(e);
  });
}

void TimerScheduler::Cancel(const std::shared_ptr<Entry>& entry) {
  if (entry->done) return;
  entry->done = true;
  auto it = queue_.find(Key{entry->due, entry->order});
  if (it != queue_.end() && it->second == entry) queue_.erase(it);
}

void TimerScheduler::Tick() {
  // A timer that ticks the scheduler again would fire timers out of their pass.
  if (ticking_) return;
  ticking_ = true;
  const GameClock& clock = GameClock::Instance();
  const int64_t now = clock.scaledTicks;
  const int64_t frame = clock.frame;

  // Timers created during this pass are not in the snapshot, and could not fire in their own frame anyway.
  std::vector<std::shared_ptr<Entry>> due;
  for (auto it = queue_.begin(); it != queue_.end() && it->first.first <= now; ++it) {
    if (it->second->createdFrame < frame) due.push_back(it->second);
  }

  for (const std::shared_ptr<Entry>& e : due) {
    // Disposed, or cancelled by Reset, earlier in this pass.
    if (e->done) continue;
    queue_.erase(Key{e->due, e->order});
    if (e->repeating) {
      // Re-armed before the call, so that the callback may dispose its own interval.
      e->due += e->period;
      queue_.emplace(Key{e->due, e->order}, e);
      e->fn();
    } else {
      e->done = true;
      std::function<void()> fn = std::move(e->fn);
      fn();
    }
  }
  ticking_ = false;
}

void TimerScheduler::Reset() {
  for (auto& [key, e] : queue_) e->done = true;
  queue_.clear();
}

Disposable Timer(float delaySeconds, std::function<void()> fn) {
  return TimerScheduler::Instance().Timer(delaySeconds, std::move(fn));
}

Disposable Interval(float firstSeconds, float periodSeconds, std::function<void()> fn) {
  return TimerScheduler::Instance().Interval(firstSeconds, periodSeconds, std::move(fn));
}
