/*
 * Checks the queue of work for the main thread, a stoppable worker thread, the sleeps and waits
 * around them, and tasks whose steps alternate between a worker and the main thread. The queue,
 * the tasks and the wait hooks are shared by the whole process, so the fixture resets them before
 * and after each test. The test thread plays the main thread, and queued work runs only when a
 * test calls Drain. With the manual executor a test also runs worker steps itself, one per
 * RunWorker call, which makes the order exact.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/threads/BackgroundTask.h"
#include "engine/threads/MainThread.h"
#include "engine/threads/Mutex.h"
#include "engine/threads/Worker.h"

namespace {

class ThreadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::Reset();
    BackgroundTask::Reset();
    ThreadWaits::Reset();
    // Sleeps return at once; yielding keeps a polling worker from starving the test thread.
    ThreadWaits::SetSleepHook([](int) { std::this_thread::yield(); });
    LogSink::Clear();
  }
  void TearDown() override {
    BackgroundTask::Reset();
    MainThread::Reset();
    ThreadWaits::Reset();
  }
};

// A drain runs only what was queued when it began. The first one takes a and b and leaves c, which
// a posted, for the second; c then posts d for the third, and the fourth finds nothing.
TEST_F(ThreadsTest, MainQueueRunsInPostOrderAndDefersPostsMadeDuringTheDrain) {
  std::vector<std::string> ran;
  MainThread::Post([&] {
    ran.push_back("a");
    MainThread::Post([&] {
      ran.push_back("c");
      MainThread::Post([&] { ran.push_back("d"); });
    });
  });
  MainThread::Post([&] { ran.push_back("b"); });
  EXPECT_TRUE(ran.empty());
  MainThread::Drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(MainThread::pendingCount(), 1u);
  MainThread::Drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
  MainThread::Drain();
  MainThread::Drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(ThreadsTest, MainQueueKeepsGoingPastAFailingItemAndResetDropsWaitingOnes) {
  std::vector<int> ran;
  MainThread::Post([&] { ran.push_back(1); });
  MainThread::Post([] { throw std::runtime_error("boom"); });
  MainThread::Post([&] { ran.push_back(3); });
  // The exception must stop at the drain and end up in the log, so that item 3 still runs in the
  // same call.
  EXPECT_NO_THROW(MainThread::Drain());
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_TRUE(LogSink::Contains("boom"));

  MainThread::Post([&] { ran.push_back(4); });
  MainThread::Reset();
  MainThread::Drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

// Posts from several threads while the main thread drains: nothing is lost, nothing runs twice, and each thread's
// items keep their order.
TEST_F(ThreadsTest, MainQueuePostsFromThreadsKeepEachThreadsOrder) {
  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  // The posting threads never touch these lists. The items fill them inside Drain on the test
  // thread, so no lock is needed.
  std::vector<std::vector<int>> seen(kThreads);
  std::atomic<int> started{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      // Counted before the first post, so the drains below can overlap with the posting.
      started.fetch_add(1);
      for (int i = 0; i < kEach; ++i) MainThread::Post([&seen, t, i] { seen[t].push_back(i); });
    });
  }
  while (started.load() < kThreads) MainThread::Drain();
  for (int i = 0; i < 50; ++i) MainThread::Drain();
  for (auto& p : posters) p.join();
  // With the threads joined nothing new can arrive, and the items post nothing themselves, so one
  // more drain empties the queue.
  MainThread::Drain();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach)) << t;
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i) << t;
  }
}

TEST_F(ThreadsTest, WorkerStopsOnRequestAndIsJoinedInTime) {
  Worker worker;
  std::atomic<int> loops{0};
  std::atomic<std::thread::id> ranOn{};
  ASSERT_TRUE(worker.Start([&](StopToken stop) {
    ranOn = std::this_thread::get_id();
    while (!stop.stopRequested()) {
      loops.fetch_add(1);
      SleepMs(33);
    }
  }));
  // A second start is refused while the first function is still running.
  EXPECT_FALSE(worker.Start([](StopToken) {}));
  while (loops.load() < 3) std::this_thread::yield();
  // At least three rounds have run by now, so the stop reaches a worker that is in the middle of
  // its loop.
  worker.RequestStop();
  EXPECT_TRUE(worker.WaitFor(5000));
  EXPECT_TRUE(worker.finished());
  EXPECT_FALSE(worker.hasThread());
  EXPECT_NE(ranOn.load(), std::this_thread::get_id());
  // With no thread left to wait for, waiting again succeeds.
  EXPECT_TRUE(worker.WaitFor(5000));

  // A worker that ended can start again with a fresh stop request.
  std::promise<bool> stoppedAtStart;
  // The earlier stop request must not carry over, or a restarted worker would end before doing any
  // work.
  ASSERT_TRUE(worker.Start([&](StopToken stop) { stoppedAtStart.set_value(stop.stopRequested()); }));
  EXPECT_FALSE(stoppedAtStart.get_future().get());
  EXPECT_TRUE(worker.WaitFor(5000));
}

// A worker busy past the join limit is given up; it ends by itself at its next check of the stop request.
TEST_F(ThreadsTest, WorkerGivenUpAfterTheLimitEndsAtItsNextCheck) {
  std::vector<int> limits;
  // The hook stands in for the real wait: it records the limit and answers at once whether the
  // thread has ended, so the test does not spend five seconds.
  ThreadWaits::SetJoinHook([&](const std::function<bool()>& ended, int ms) {
    limits.push_back(ms);
    return ended();
  });
  // Shared, because the given-up thread still touches them after the test has let go of the worker.
  auto release = std::make_shared<std::promise<void>>();
  auto sawStop = std::make_shared<std::promise<bool>>();
  auto busy = std::make_shared<std::promise<void>>();
  // The futures are taken before the thread starts. The thread holds its own copy of the shared
  // future, so it does not depend on this function's locals.
  std::shared_future<void> released = release->get_future().share();
  std::future<bool> stopSeen = sawStop->get_future();
  std::future<void> isBusy = busy->get_future();
  auto worker = std::make_unique<Worker>();
  ASSERT_TRUE(worker->Start([sawStop, busy, released](StopToken stop) {
    // Tells the test that the function is really running. It then blocks until released, which is
    // what makes the wait below fail.
    busy->set_value();
    released.wait();
    sawStop->set_value(stop.stopRequested());
  }));
  isBusy.wait();
  worker->RequestStop();
  EXPECT_FALSE(worker->WaitFor(5000));
  EXPECT_EQ(limits, std::vector<int>{5000});
  EXPECT_TRUE(worker->hasThread());
  worker->Detach();
  EXPECT_FALSE(worker->hasThread());
  // The owner forgets it; destroying the handle must not wait for the thread.
  worker.reset();
  // The thread outlives its Worker here, so the stop request it reads next must not live inside
  // the destroyed object.
  release->set_value();
  EXPECT_TRUE(stopSeen.get());
}

TEST_F(ThreadsTest, WorkerFunctionThatThrowsEndsTheWorkerWithALogLine) {
  Worker worker;
  ASSERT_TRUE(worker.Start([](StopToken) { throw std::runtime_error("bad frame"); }));
  // A function that throws counts as ended, and its exception must not leave the thread, where it
  // would terminate the process.
  EXPECT_TRUE(worker.WaitFor(5000));
  EXPECT_TRUE(LogSink::Contains("bad frame"));
}

TEST_F(ThreadsTest, WorkerDestroyedWhileRunningIsStoppedAndJoined) {
  // Declared outside the block, so it outlives the thread that writes it. It can be relied on to
  // be true after the block only because the destructor joins.
  std::atomic<bool> ended{false};
  {
    Worker worker;
    worker.Start([&](StopToken stop) {
      while (!stop.stopRequested()) SleepMs(1);
      ended = true;
    });
  }
  EXPECT_TRUE(ended.load());
}

TEST_F(ThreadsTest, SleepGoesThroughTheHook) {
  std::vector<int> slept;
  ThreadWaits::SetSleepHook([&](int ms) { slept.push_back(ms); });
  SleepMs(33);
  SleepMs(100);
  EXPECT_EQ(slept, (std::vector<int>{33, 100}));
}

TEST_F(ThreadsTest, AFrameWaitEndsAtTheNextFrameOrWhenItsTimeIsUp) {
  // An hour-long wait ends as soon as a frame is run.
  std::atomic<bool> waiting{false}, woke{false};
  std::thread sleeper([&] {
    waiting = true;
    ThreadWaits::WaitForFrame(3600 * 1000);
    woke = true;
  });
  while (!waiting) std::this_thread::yield();
  while (!woke) {
    // The flag is set before the wait begins, so a single tick could come too early and be missed.
    // Ticking until the sleeper wakes closes that gap.
    ThreadWaits::FrameTick();
    std::this_thread::yield();
  }
  sleeper.join();
  // With no frame run it ends when its time is up.
  ThreadWaits::WaitForFrame(1);
  ThreadWaits::WaitForFrame(0);
}

TEST_F(ThreadsTest, RecursiveMutexCanBeRetakenByItsHolder) {
  RecursiveMutex m;
  LockGuard<RecursiveMutex> outer(m);
  // With a mutex that is not recursive, this second lock on the same thread would be undefined
  // behaviour and typically hang. Getting past it is the whole check.
  LockGuard<RecursiveMutex> inner(m);
  SUCCEED();
}

// Steps alternate between the manual executor and main-thread drains, strictly one after the other.
TEST_F(ThreadsTest, BackgroundTaskStepsRunInOrderOneAtATime) {
  BackgroundTask::SetExecutor(TaskExecutor::Manual);
  std::vector<std::string> ran;
  auto step = [&](TaskThread where, std::string name) {
    // The name is copied into the step because the parameter is gone by the time the step runs.
    return TaskStep{where, [&ran, name] { ran.push_back(name); }};
  };
  BackgroundTask::Run({step(TaskThread::Worker, "w1"), step(TaskThread::Main, "m1"), step(TaskThread::Worker, "w2"),
                       step(TaskThread::Main, "m2")});
  EXPECT_TRUE(ran.empty());
  // Nothing to run yet: m1 is queued only after w1 has finished.
  MainThread::Drain();
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(BackgroundTask::RunWorker());
  // Now w2 is held back in the same way, until a drain has run m1.
  EXPECT_FALSE(BackgroundTask::RunWorker());
  EXPECT_EQ(ran, (std::vector<std::string>{"w1"}));
  MainThread::Drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"w1", "m1"}));
  MainThread::Drain();
  EXPECT_EQ(ran.size(), 2u);
  EXPECT_TRUE(BackgroundTask::RunWorker());
  EXPECT_EQ(ran.back(), "w2");
  MainThread::Drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"w1", "m1", "w2", "m2"}));
  EXPECT_FALSE(BackgroundTask::RunWorker());
  EXPECT_EQ(MainThread::pendingCount(), 0u);
}

// The second step is posted while the first drain is still running, so it falls to the next drain
// like any other late post.
TEST_F(ThreadsTest, BackgroundTaskMainStepsInARowTakeOneDrainEach) {
  std::vector<int> ran;
  BackgroundTask::Run({{TaskThread::Main, [&] { ran.push_back(1); }}, {TaskThread::Main, [&] { ran.push_back(2); }}});
  EXPECT_TRUE(ran.empty());
  MainThread::Drain();
  EXPECT_EQ(ran, std::vector<int>{1});
  MainThread::Drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(ThreadsTest, BackgroundTaskWorkerStepsOfTwoTasksShareOneExecutorInArrivalOrder) {
  BackgroundTask::SetExecutor(TaskExecutor::Manual);
  std::vector<std::string> ran;
  auto log = [&](std::string s) { return [&ran, s] { ran.push_back(s); }; };
  BackgroundTask::Run({{TaskThread::Worker, log("a1")}, {TaskThread::Worker, log("a2")}});
  BackgroundTask::Run({{TaskThread::Worker, log("b1")}});
  // Two and not three: a2 joins the queue only once a1 has run, and so lands behind b1.
  EXPECT_EQ(BackgroundTask::pendingWorkerSteps(), 2u);
  while (BackgroundTask::RunWorker()) {
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST_F(ThreadsTest, BackgroundTaskFailingStepStopsItsTaskOnly) {
  BackgroundTask::SetExecutor(TaskExecutor::Manual);
  std::vector<std::string> ran;
  // The step after the failing one is never queued, while the other task, already waiting, is not
  // affected.
  BackgroundTask::Run({{TaskThread::Worker, [] { throw std::runtime_error("no pixels"); }},
                       {TaskThread::Main, [&] { ran.push_back("after failure"); }}});
  BackgroundTask::Run({{TaskThread::Worker, [&] { ran.push_back("other"); }}});
  while (BackgroundTask::RunWorker()) {
  }
  MainThread::Drain();
  EXPECT_EQ(ran, std::vector<std::string>{"other"});
  EXPECT_TRUE(LogSink::Contains("no pixels"));
}

TEST_F(ThreadsTest, BackgroundTaskResetDropsWaitingAndLaterSteps) {
  BackgroundTask::SetExecutor(TaskExecutor::Manual);
  std::vector<int> ran;
  BackgroundTask::Run({{TaskThread::Worker, [&] { ran.push_back(1); }}});
  BackgroundTask::Run({{TaskThread::Main, [&] { ran.push_back(2); }}, {TaskThread::Worker, [&] { ran.push_back(3); }}});
  // The main queue itself is not reset here, yet the drain below must not run step 2, and step 3
  // must never be queued.
  BackgroundTask::Reset();
  EXPECT_EQ(BackgroundTask::executor(), TaskExecutor::Thread);
  // The reset went back to the thread executor, so manual mode is chosen again before RunWorker is
  // used.
  BackgroundTask::SetExecutor(TaskExecutor::Manual);
  MainThread::Drain();
  EXPECT_FALSE(BackgroundTask::RunWorker());
  EXPECT_TRUE(ran.empty());
}

// On the thread executor the worker steps run off the main thread and the main steps come back through the queue.
TEST_F(ThreadsTest, BackgroundTaskThreadExecutorHopsBetweenThreads) {
  const auto mainId = std::this_thread::get_id();
  std::thread::id workerId, secondWorkerId, mainStepId;
  // A plain bool is enough, since the last step sets it inside Drain on this same thread. By then
  // the steps that store the thread ids are over.
  bool done = false;
  BackgroundTask::Run({{TaskThread::Worker, [&] { workerId = std::this_thread::get_id(); }},
                       {TaskThread::Main, [&] { mainStepId = std::this_thread::get_id(); }},
                       {TaskThread::Worker, [&] { secondWorkerId = std::this_thread::get_id(); }},
                       {TaskThread::Main, [&] { done = true; }}});
  while (!done) {
    MainThread::Drain();
    std::this_thread::yield();
  }
  EXPECT_NE(workerId, mainId);
  EXPECT_EQ(secondWorkerId, workerId);
  EXPECT_EQ(mainStepId, mainId);
}

}  // namespace
