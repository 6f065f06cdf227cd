// The step runner: steps that end at once or later, jumps, skips, replacement, reset and the time limit.
#include "tutorials/Invoker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "support/HeadlessEngine.h"

namespace {

using Param = Invoker::Param;

// A runner whose steps record "start N" and "exit N" and keep their handles for the test to end them.
struct Recorder {
  std::shared_ptr<Invoker> runner = std::make_shared<Invoker>();
  std::vector<std::string> events;
  std::vector<Param> handles;

  void Add(int n, float limit = 0) {
    runner->AddAction(
        [this, n](Param p) {
          events.push_back("start " + std::to_string(n));
          p->onExitAction = [this, n] { events.push_back("exit " + std::to_string(n)); };
          handles.push_back(p);
        },
        limit);
  }
  Param Last() const { return handles.back(); }
};

class InvokerTest : public ::testing::Test {
 protected:
  void SetUp() override { LogSink::Clear(); }
  HeadlessEngine engine;
};

TEST_F(InvokerTest, EmptyRunnerDoesNothingAndLogsNothing) {
  Invoker runner;
  runner.Execute();
  EXPECT_EQ(runner.index(), 0);
  EXPECT_EQ(LogSink::Count("execute end."), 0);
}

TEST_F(InvokerTest, StepsRunInOrderAndTheEndIsLoggedOnceEachTime) {
  Recorder r;
  r.Add(0);
  r.Add(1);
  r.runner->Execute();
  r.Last()->toNext();
  r.Last()->toNext();
  r.Last()->toNext();  // a late second call from the same step
  EXPECT_EQ(r.events, (std::vector<std::string>{"start 0", "exit 0", "start 1", "exit 1"}));
  EXPECT_EQ(LogSink::Count("execute end."), 1);
  EXPECT_EQ(r.runner->index(), 2);
  r.runner->Execute();
  EXPECT_EQ(LogSink::Count("execute end."), 2);
}

TEST_F(InvokerTest, AStepEndingInsideItsOwnActionStartsTheNextBeforeReturning) {
  auto runner = std::make_shared<Invoker>();
  std::vector<std::string> events;
  runner->AddAction(
      [&](Param p) {
        p->onExitAction = [&] { events.push_back("exit 0"); };
        p->toNext();
        events.push_back("returned 0");
      },
      0);
  runner->AddAction([&](Param) { events.push_back("start 1"); }, 0);
  runner->Execute();
  EXPECT_EQ(events, (std::vector<std::string>{"exit 0", "start 1", "returned 0"}));
}

// Where JumpTo leads from step 1 of a three-step runner.
struct JumpCase {
  int target;
  std::vector<std::string> after;
  bool ended;
};

TEST_F(InvokerTest, JumpToRestartsTheCurrentStepClampsFarTargetsAndEndsOnePastTheLast) {
  const std::vector<JumpCase> cases = {
      {1, {"exit 1", "start 1"}, false},
      {0, {"exit 1", "start 0"}, false},
      {3, {"exit 1"}, true},
      {9, {"exit 1", "start 2"}, false},
      {-1, {}, false},  // a negative target is ignored and the step stays open
  };
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(c.target);
    LogSink::Clear();
    Recorder r;
    r.Add(0);
    r.Add(1);
    r.Add(2);
    r.runner->Execute();
    r.Last()->toNext();
    const Param one = r.Last();
    r.events.clear();
    one->JumpTo(c.target);
    EXPECT_EQ(r.events, c.after);
    EXPECT_EQ(LogSink::Count("execute end."), c.ended ? 1 : 0);
    EXPECT_EQ(one->isLock, c.target >= 0);
  }
}

TEST_F(InvokerTest, SkippedStepsArePassedOverAndTheFollowingStepRunsOnce) {
  Recorder r;
  for (int i = 0; i < 4; ++i) r.Add(i);
  r.runner->SetActionSkip(1);
  r.runner->SetActionSkip(2);
  r.runner->SetActionSkip(2);
  r.runner->Execute();
  r.Last()->toNext();
  EXPECT_EQ(r.events, (std::vector<std::string>{"start 0", "exit 0", "start 3"}));
}

TEST_F(InvokerTest, ChangeActionTakesEffectOnArrivalAndIgnoresPositionsOutsideTheList) {
  Recorder r;
  r.Add(0);
  r.Add(1);
  r.runner->Execute();
  bool replaced = false;
  r.Last()->ChangeAction(1, [&](Param) { replaced = true; });
  r.runner->ChangeAction(-1, [](Param) { FAIL(); });
  r.runner->ChangeAction(5, [](Param) { FAIL(); });
  EXPECT_EQ(r.runner->count(), 2);
  r.Last()->toNext();
  EXPECT_TRUE(replaced);
}

TEST_F(InvokerTest, ResetRunsTheOpenStepsExitAndEmptiesTheRunner) {
  Recorder r;
  r.Add(0);
  r.Add(1);
  r.runner->Execute();
  const Param open = r.Last();
  r.runner->Reset();
  EXPECT_EQ(r.events, (std::vector<std::string>{"start 0", "exit 0"}));
  EXPECT_EQ(r.runner->index(), 0);
  EXPECT_EQ(r.runner->count(), 0);
  // The handle is not locked by a reset; its late toNext finds nothing left to run.
  EXPECT_FALSE(open->isLock);
  open->toNext();
  EXPECT_EQ(LogSink::Count("execute end."), 0);
}

TEST_F(InvokerTest, AHandleOutlivingItsRunnerStartsNothing) {
  Param kept;
  int started = 0;
  {
    auto runner = std::make_shared<Invoker>();
    runner->AddAction([&](Param p) { kept = p; }, 0);
    runner->AddAction([&](Param) { ++started; }, 0);
    runner->Execute();
  }
  kept->toNext();
  kept->JumpTo(1);
  EXPECT_EQ(started, 0);
}

TEST_F(InvokerTest, TheTimeLimitRunsTheTimeoutOfAStepStillOpen) {
  Recorder r;
  r.Add(0, 1.0f);
  r.Add(1, 1.0f);
  int timeouts = 0;
  r.runner->Execute();
  r.Last()->onTimeoutAction = [&] { ++timeouts; };
  engine.RunFor(1.2f);
  EXPECT_EQ(timeouts, 1);
  // Ending a step cancels its limit: the next step's limit starts afresh.
  r.Last()->toNext();
  r.Last()->onTimeoutAction = [&] { timeouts += 10; };
  engine.RunFor(0.5f);
  EXPECT_EQ(timeouts, 1);
  engine.RunFor(0.7f);
  EXPECT_EQ(timeouts, 11);
}

}  // namespace
