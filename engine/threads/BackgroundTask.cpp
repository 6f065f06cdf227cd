/*
 * Runs each task as a chain of steps that is handed between the worker queue and the main-thread
 * queue. RunStep executes one step and Advance queues the next, so a chain sits in at most one
 * queue and its steps never overlap. The worker queue is emptied either by a lazily started thread
 * or by RunWorker, depending on the mode. A generation number, raised by Reset, makes steps of
 * older tasks drop out wherever they are.
 */
#include "engine/threads/BackgroundTask.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/log/Log.h"
#include "engine/threads/MainThread.h"

namespace {

// Has no lock of its own: whoever holds the current step is the one user of next, and the queue
// locks order the hand-over.
struct Chain {
  std::vector<TaskStep> steps;
  size_t next = 0;
  uint64_t generation = 0;
};

// The lock guards the other fields. It is not recursive, so it must be free while a step runs.
struct Executor {
  std::mutex lock;
  std::condition_variable wake;
  std::deque<std::shared_ptr<Chain>> waiting;
  TaskExecutor mode = TaskExecutor::Thread;
  std::thread thread;
  bool quit = false;
  uint64_t generation = 0;
};

Executor& TheExecutor() {
  // Never destroyed: the worker thread may outlive static destruction at exit.
  static Executor* executor = new Executor;
  return *executor;
}

void Advance(const std::shared_ptr<Chain>& chain);

bool Current(const Chain& chain) {
  auto& e = TheExecutor();
  std::lock_guard guard(e.lock);
  return chain.generation == e.generation;
}

// Runs the chain's next step; on failure the rest of the task is abandoned, since later steps build on it.
void RunStep(const std::shared_ptr<Chain>& chain) {
  // Catches main steps still queued from before a Reset, which does not empty the main-thread
  // queue.
  if (!Current(*chain)) return;
  TaskStep& step = chain->steps[chain->next];
  try {
    // A step without a function counts as done and the chain moves on.
    if (step.run) step.run();
  } catch (const std::exception& e) {
    LogError(std::string("BackgroundTask: a step failed, the task stops: ") + e.what());
    return;
  } catch (...) {
    LogError("BackgroundTask: a step failed, the task stops");
    return;
  }
  // Must precede Advance: once the chain is queued, another thread may already be running it.
  ++chain->next;
  Advance(chain);
}

void ThreadLoop() {
  auto& e = TheExecutor();
  std::unique_lock lock(e.lock);
  for (;;) {
    // In manual mode the thread stays asleep even with work waiting, leaving the queue to
    // RunWorker.
    e.wake.wait(lock, [&] { return e.quit || (e.mode == TaskExecutor::Thread && !e.waiting.empty()); });
    if (e.quit) return;
    auto chain = std::move(e.waiting.front());
    e.waiting.pop_front();
    // The step may start tasks itself, and RunStep takes this lock again.
    lock.unlock();
    RunStep(chain);
    lock.lock();
  }
}

void Advance(const std::shared_ptr<Chain>& chain) {
  if (chain->next >= chain->steps.size()) return;
  if (chain->steps[chain->next].thread == TaskThread::Main) {
    MainThread::Post([chain] { RunStep(chain); });
    return;
  }
  auto& e = TheExecutor();
  std::lock_guard guard(e.lock);
  // Checked under the same lock as the push, so Reset cannot slip in between. A task from
  // generation 0 whose step ends after Reset made it 1 stops here.
  if (chain->generation != e.generation) return;
  e.waiting.push_back(chain);
  if (e.mode == TaskExecutor::Thread) {
    if (!e.thread.joinable()) e.thread = std::thread(ThreadLoop);
    e.wake.notify_one();
  }
}

}  // namespace

void BackgroundTask::Run(std::vector<TaskStep> steps) {
  auto chain = std::make_shared<Chain>();
  chain->steps = std::move(steps);
  {
    auto& e = TheExecutor();
    std::lock_guard guard(e.lock);
    chain->generation = e.generation;
  }
  Advance(chain);
}

void BackgroundTask::SetExecutor(TaskExecutor executor) {
  auto& e = TheExecutor();
  std::lock_guard guard(e.lock);
  e.mode = executor;
  if (executor == TaskExecutor::Thread && !e.waiting.empty()) {
    if (!e.thread.joinable()) e.thread = std::thread(ThreadLoop);
    e.wake.notify_one();
  }
}

TaskExecutor BackgroundTask::executor() {
  auto& e = TheExecutor();
  std::lock_guard guard(e.lock);
  return e.mode;
}

bool BackgroundTask::RunWorker() {
  auto& e = TheExecutor();
  std::shared_ptr<Chain> chain;
  {
    std::lock_guard guard(e.lock);
    if (e.mode != TaskExecutor::Manual || e.waiting.empty()) return false;
    chain = std::move(e.waiting.front());
    e.waiting.pop_front();
  }
  RunStep(chain);
  return true;
}

size_t BackgroundTask::pendingWorkerSteps() {
  auto& e = TheExecutor();
  std::lock_guard guard(e.lock);
  return e.waiting.size();
}

// Must not be called from a worker step, as a thread cannot join itself.
void BackgroundTask::Reset() {
  auto& e = TheExecutor();
  std::thread finishing;
  {
    std::lock_guard guard(e.lock);
    ++e.generation;
    e.waiting.clear();
    e.quit = true;
    // Moved out so the join happens without the lock, which the thread needs in order to see quit.
    finishing = std::move(e.thread);
    e.wake.notify_all();
  }
  // A step already running on the thread finishes first; its successors are dropped by the generation check.
  if (finishing.joinable()) finishing.join();
  std::lock_guard guard(e.lock);
  // Cleared only after the join; earlier, the old thread could miss it and keep waiting.
  e.quit = false;
  e.mode = TaskExecutor::Thread;
}
