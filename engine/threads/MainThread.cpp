/*
 * Passes functions from any thread to the one that calls Drain, through a single locked list. The
 * lock covers only the list itself, never the running of an item, so items are free to post more.
 */
#include "engine/threads/MainThread.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace {

struct Queue {
  std::mutex lock;
  std::vector<std::function<void()>> items;
};

Queue& TheQueue() {
  // Never destroyed: a worker may still post while the process exits.
  static Queue* queue = new Queue;
  return *queue;
}

}  // namespace

void MainThread::Post(std::function<void()> fn) {
  // Calling an empty function would throw, so it is not queued.
  if (!fn) return;
  auto& q = TheQueue();
  std::lock_guard guard(q.lock);
  q.items.push_back(std::move(fn));
}

void MainThread::Drain() {
  auto& q = TheQueue();
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard guard(q.lock);
    // Swapping empties the queue in one step; later posts go to the fresh list and wait for the
    // next drain.
    batch.swap(q.items);
  }
  for (auto& item : batch) {
    // One failing item must not cost the others their turn.
    try {
      item();
    } catch (const std::exception& e) {
      LogError(std::string("MainThread: a queued item failed: ") + e.what());
    } catch (...) {
      LogError("MainThread: a queued item failed");
    }
  }
}

size_t MainThread::pendingCount() {
  auto& q = TheQueue();
  std::lock_guard guard(q.lock);
  return q.items.size();
}

void MainThread::Reset() {
  auto& q = TheQueue();
  // Declared outside the locked block so the items are destroyed after unlocking; destroying their
  // captures may run code that posts.
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard guard(q.lock);
    dropped.swap(q.items);
  }
}
