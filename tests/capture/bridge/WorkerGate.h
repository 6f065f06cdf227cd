#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/threads/Worker.h"

// Parks the detector worker in its 33 ms sleep after every cycle, so that a test lets it run an exact number of
// cycles, or lets it run freely. Other sleeps return at once. Joins open the gate until the worker has ended, unless
// a test makes them give up.
class WorkerGate {
 public:
  // The sleep the gate holds; other lengths pass straight through.
  static constexpr int kGatedMs = 33;

  // Installs a gate as the sleep and join hooks; it stays alive while a parked thread still needs it.
  static std::shared_ptr<WorkerGate> Install() {
    auto gate = std::shared_ptr<WorkerGate>(new WorkerGate);
    ThreadWaits::SetSleepHook([gate](int ms) { gate->Sleep(ms); });
    ThreadWaits::SetJoinHook([gate](const std::function<bool()>& ended, int ms) { return gate->Join(ended, ms); });
    return gate;
  }

  // Waits until the workers have finished this many cycles in all (each cycle ends in the gated sleep).
  void WaitPasses(int64_t n) {
    std::unique_lock lock(m_);
    if (!cv_.wait_for(lock, kHangGuard, [&] { return passes_ >= n; })) {
      ADD_FAILURE() << "the detector worker never reached cycle " << n << " (it reached " << passes_ << ")";
    }
  }
  // Lets the parked worker run k more cycles and waits until it has parked again.
  void RunCycles(int k = 1) {
    int64_t target;
    {
      std::lock_guard lock(m_);
      target = passes_ + k;
      allowed_ += k;
    }
    cv_.notify_all();
    WaitPasses(target);
  }
  // Cycles finished so far.
  int64_t passes() {
    std::lock_guard lock(m_);
    return passes_;
  }
  // Lets every worker run without stopping, or parks them again.
  void Open() {
    {
      std::lock_guard lock(m_);
      open_ = true;
    }
    cv_.notify_all();
  }
  void Close() {
    std::lock_guard lock(m_);
    open_ = false;
    allowed_ = returned_;
  }
  // The thread of each finished cycle, in order.
  std::vector<std::thread::id> passThreads() {
    std::lock_guard lock(m_);
    return threads_;
  }
  // How many cycles the thread finished.
  int64_t PassesOf(std::thread::id id) {
    std::lock_guard lock(m_);
    return std::count(threads_.begin(), threads_.end(), id);
  }
  // The next joins report the worker as not ended in time, without waiting.
  void GiveUpJoins(int count) {
    std::lock_guard lock(m_);
    giveUps_ = count;
  }
  // The limits the joins were asked to wait for.
  std::vector<int> joinLimits() {
    std::lock_guard lock(m_);
    return joinLimits_;
  }

 private:
  static constexpr std::chrono::seconds kHangGuard{30};

  WorkerGate() = default;

  void Sleep(int ms) {
    if (ms != kGatedMs) {
      std::this_thread::yield();
      return;
    }
    std::unique_lock lock(m_);
    ++passes_;
    threads_.push_back(std::this_thread::get_id());
    cv_.notify_all();
    cv_.wait(lock, [&] { return open_ || returned_ < allowed_; });
    if (!open_) ++returned_;
    if (open_) {
      lock.unlock();
      std::this_thread::yield();
    }
  }

  bool Join(const std::function<bool()>& ended, int ms) {
    {
      std::lock_guard lock(m_);
      joinLimits_.push_back(ms);
      if (giveUps_ > 0) {
        --giveUps_;
        return false;
      }
    }
    bool wasOpen;
    {
      std::lock_guard lock(m_);
      wasOpen = open_;
    }
    Open();
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    while (!ended() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    if (!wasOpen) Close();
    return ended();
  }

  std::mutex m_;
  std::condition_variable cv_;
  int64_t passes_ = 0;
  int64_t allowed_ = 0;
  int64_t returned_ = 0;
  bool open_ = false;
  int giveUps_ = 0;
  std::vector<std::thread::id> threads_;
  std::vector<int> joinLimits_;
};
