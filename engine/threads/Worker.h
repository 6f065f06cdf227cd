#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// What a worker function checks to learn that it has been asked to stop.
class StopToken {
 public:
  // A token that is never asked to stop.
  StopToken() = default;
  // True once the worker's owner has asked it to stop.
  bool stopRequested() const { return flag_ && flag_->load(std::memory_order_acquire); }

 private:
  friend class Worker;
  explicit StopToken(std::shared_ptr<std::atomic<bool>> flag) : flag_(std::move(flag)) {}
  std::shared_ptr<std::atomic<bool>> flag_;
};

// One background thread with its own stop request and a join that can give up.
class Worker {
 public:
  // A worker without a thread.
  Worker() = default;
  // Asks the thread to stop and waits for it, unless it was given up with Detach.
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Runs fn on a new thread; false when this worker still has a thread.
  bool Start(std::function<void(StopToken)> fn);
  // Sets the stop request that the running function checks.
  void RequestStop();
  // Waits up to ms for the function to return (through the join hook); true when it has, and the thread is then
  // joined. True as well when there is no thread.
  bool WaitFor(int ms);
  // Gives the thread up: it keeps running until its own next check of the stop request.
  void Detach();
  // True while this worker holds a thread that was neither joined nor given up.
  bool hasThread() const { return thread_.joinable(); }
  // True once the function has returned.
  bool finished() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
  std::thread thread_;
};

// Pauses the calling thread for ms through the sleep hook, so that tests never really wait.
void SleepMs(int ms);

// The waits of the threads module, replaceable so that tests run without real delays.
namespace ThreadWaits {
// Replaces SleepMs (nullptr: a real sleep).
using SleepHook = std::function<void(int ms)>;
void SetSleepHook(SleepHook hook);

// Replaces the wait of Worker::WaitFor: given whether the function has returned yet and the limit asked for,
// answers whether it returned in time (nullptr: a real wait of up to ms).
using JoinHook = std::function<bool(const std::function<bool()>& ended, int ms)>;
void SetJoinHook(JoinHook hook);
// Real sleeps and real timed joins again.
void Reset();
// Tells the waits of WaitForFrame that the engine has run one more frame.
void FrameTick();
// Waits until the engine runs its next frame, or ms of real time at most: a headless sleep that keeps a worker to
// one cycle a frame, so that it never starves the main thread of a lock they share.
void WaitForFrame(int ms);
}  // namespace ThreadWaits
