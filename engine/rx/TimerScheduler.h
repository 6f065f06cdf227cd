#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "engine/rx/Disposable.h"

// One-shot and repeating timers on game time. A timer never fires in the frame that created it; due timers fire
// in the timer pass in due-time order, then creation order; the time scale holds them. Main thread only.
class TimerScheduler {
 public:
  // The process-wide scheduler that the frame loop ticks.
  static TimerScheduler& Instance();

  // Calls `fn` once, in the first frame after this one whose scaled time reaches now + `delaySeconds`.
  Disposable Timer(float delaySeconds, std::function<void()> fn);

  // Calls `fn` first at now + `firstSeconds` (as Timer), then every `periodSeconds` after the previous due time,
  // at most once per pass.
  Disposable Interval(float firstSeconds, float periodSeconds, std::function<void()> fn);

  // The timer pass: fires what is due at the current frame's scaled time.
  void Tick();

  // Cancels every timer without calling it; tests call this between cases.
  void Reset();

  // Number of timers still waiting.
  std::size_t pendingCount() const { return queue_.size(); }

 private:
  struct Entry {
    std::function<void()> fn;
    int64_t due = 0;
    int64_t period = 0;
    int64_t createdFrame = 0;
    uint64_t order = 0;
    bool repeating = false;
    bool done = false;
  };
  using Key = std::pair<int64_t, uint64_t>;

  Disposable Schedule(int64_t delayTicks, bool repeating, int64_t periodTicks, std::function<void()> fn);
  void Cancel(const std::shared_ptr<Entry>& entry);

  std::map<Key, std::shared_ptr<Entry>> queue_;
  uint64_t lastOrder_ = 0;
  bool ticking_ = false;
};

// Shorthand for TimerScheduler::Instance().Timer.
Disposable Timer(float delaySeconds, std::function<void()> fn);

// Shorthand for TimerScheduler::Instance().Interval.
Disposable Interval(float firstSeconds, float periodSeconds, std::function<void()> fn);
