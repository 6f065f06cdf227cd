#pragma once
#include <cstddef>
#include <functional>
#include <vector>

// Where a step of a background task runs.
enum class TaskThread { Worker, Main };

// One step of a background task.
struct TaskStep {
  TaskThread thread = TaskThread::Worker;
  std::function<void()> run;
};

// What runs the worker steps: one real thread, or a manual executor that tests step with RunWorker.
enum class TaskExecutor { Thread, Manual };

// Runs a routine partly on a worker and partly on the main loop: the steps run strictly in order, one at a time;
// worker steps on the one executor, main steps from the main-thread queue once the previous step has ended.
class BackgroundTask {
 public:
  // Starts a task; no step runs inside this call.
  static void Run(std::vector<TaskStep> steps);
  // Chooses the executor of worker steps (a real thread unless set); steps already waiting move along.
  static void SetExecutor(TaskExecutor executor);
  // The executor in use.
  static TaskExecutor executor();
  // With the manual executor, runs the oldest waiting worker step on the calling thread; false when none waits.
  static bool RunWorker();
  // How many worker steps wait for the executor.
  static size_t pendingWorkerSteps();
  // Drops every waiting step and forgets running tasks, ends the worker thread and returns to the thread executor.
  static void Reset();
};
