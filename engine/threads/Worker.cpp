/*
 * Wraps a thread that is asked to stop, waited for with a time limit, or let go. The thread
 * function and its Worker share a State, through which the stop request travels one way and the
 * end report the other. Sleeps and timed joins first consult process-wide hooks, so a test can
 * replace real waiting. A separate frame counter lets threads wait for the next FrameTick.
 */
#include "engine/threads/Worker.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>

#include "engine/log/Log.h"

// Owned jointly by the Worker and the running thread, so it stays valid for a detached thread
// after the Worker is gone.
struct Worker::State {
  std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
};

namespace {

struct Hooks {
  std::mutex lock;
  ThreadWaits::SleepHook sleep;
  ThreadWaits::JoinHook join;
};

Hooks& TheHooks() {
  // Never destroyed: a given-up worker may still sleep while the process exits.
  static Hooks* hooks = new Hooks;
  return *hooks;
}

}  // namespace

// Blocks until the function returns, so the function has to watch its stop token. A detached
// thread is not waited for.
Worker::~Worker() {
  if (!thread_.joinable()) return;
  RequestStop();
  thread_.join();
}

bool Worker::Start(std::function<void(StopToken)> fn) {
  // A run that has ended still counts as joinable until WaitFor joins it, so a restart is refused
  // before that.
  if (thread_.joinable() || !fn) return false;
  // Each run gets a new State, so an earlier detached run keeps its own stop flag.
  auto state = std::make_shared<State>();
  state_ = state;
  thread_ = std::thread([state, fn = std::move(fn)] {
    // An escaping exception would end the whole process.
    try {
      fn(StopToken(state->stop));
    } catch (const std::exception& e) {
      LogError(std::string("Worker: the thread function failed: ") + e.what());
    } catch (...) {
      LogError("Worker: the thread function failed");
    }
    std::lock_guard guard(state->lock);
    state->done = true;
    state->ended.notify_all();
  });
  return true;
}

void Worker::RequestStop() {
  if (state_) state_->stop->store(true, std::memory_order_release);
}

bool Worker::finished() const {
  if (!state_) return false;
  std::lock_guard guard(state_->lock);
  return state_->done;
}

// Returns true at once when there is nothing to join: not started, already joined or detached. On
// a timeout the thread stays joinable and the call can be repeated.
bool Worker::WaitFor(int ms) {
  if (!thread_.joinable()) return true;
  if (ms < 0) ms = 0;
  ThreadWaits::JoinHook hook;
  {
    auto& h = TheHooks();
    std::lock_guard guard(h.lock);
    // Copied out so the hook runs without the lock and may itself change the hooks.
    hook = h.join;
  }
  bool ended;
  if (hook) {
    ended = hook([this] { return finished(); }, ms);
    // The hook may only report an end that really happened, or the join below would block.
    ended = ended && finished();
  } else {
    std::unique_lock lock(state_->lock);
    ended = state_->ended.wait_for(lock, std::chrono::milliseconds(ms), [this] { return state_->done; });
  }
  if (!ended) return false;
  thread_.join();
  return true;
}

void Worker::Detach() {
  if (thread_.joinable()) thread_.detach();
}

void SleepMs(int ms) {
  ThreadWaits::SleepHook hook;
  {
    auto& h = TheHooks();
    std::lock_guard guard(h.lock);
    hook = h.sleep;
  }
  if (hook) {
    // The hook receives ms unchanged, zero and negative values included.
    hook(ms);
  } else if (ms > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

namespace ThreadWaits {

namespace {
struct FrameClock {
  std::mutex lock;
  std::condition_variable ticked;
  unsigned long long frames = 0;
};
FrameClock& TheFrameClock() {
  static FrameClock clock;
  return clock;
}
}  // namespace

void FrameTick() {
  FrameClock& clock = TheFrameClock();
  {
    std::lock_guard guard(clock.lock);
    ++clock.frames;
  }
  clock.ticked.notify_all();
}

void WaitForFrame(int ms) {
  FrameClock& clock = TheFrameClock();
  std::unique_lock lock(clock.lock);
  // Counts from the moment of the call, so an earlier tick does not end the wait. Comparing
  // counters also sees through spurious wake-ups.
  const unsigned long long seen = clock.frames;
  clock.ticked.wait_for(lock, std::chrono::milliseconds(ms > 0 ? ms : 0), [&] { return clock.frames != seen; });
}

void SetSleepHook(SleepHook hook) {
  auto& h = TheHooks();
  std::lock_guard guard(h.lock);
  h.sleep = std::move(hook);
}

void SetJoinHook(JoinHook hook) {
  auto& h = TheHooks();
  std::lock_guard guard(h.lock);
  h.join = std::move(hook);
}

// With both hooks empty, SleepMs and WaitFor go back to real waiting; the frame count is left
// alone.
void Reset() {
  auto& h = TheHooks();
  std::lock_guard guard(h.lock);
  h.sleep = nullptr;
  h.join = nullptr;
}

}  // namespace ThreadWaits
