#pragma once
#include <cstddef>
#include <functional>

// The queue through which other threads hand work to the main thread; the frame loop drains it once a frame.
class MainThread {
 public:
  // Queues fn to run on the main thread at the next drain; callable from any thread.
  static void Post(std::function<void()> fn);
  // Runs the queued items in post order; items posted while it runs wait for the next drain. Main thread only.
  static void Drain();
  // How many items wait for the next drain.
  static size_t pendingCount();
  // Drops every waiting item.
  static void Reset();
};
