/*
 * Plays delay components in a headless engine, steps it frame by frame, and checks how often the
 * callback ran and whether the delay object is gone. A delay starts with Play, ends when its time
 * is up or when something stops it, and in either case takes its object with it. A watchdog set
 * one second past the duration ends an action that nothing else finished. The tests share a call
 * counter and hold weak handles, because the raw component pointer may outlive the object it
 * points to.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "core/flow/DelayAction.h"
#include "core/flow/DelayActionFiniteTime.h"
#include "core/flow/DelayUtil.h"
#include "core/flow/DestroyByTime.h"
#include "core/flow/GameReset.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"

namespace {

// Receives the "OnDelayDone" message and keeps its arguments.
struct Receiver : Component {
  // Arguments in order of arrival; -1 stands for a message that carried no int.
  std::vector<int> heard;
  void Wake() override {
    RegisterMessage("OnDelayDone", [this](const std::any& arg) {
      // The pointer form of any_cast gives null on an empty or differently typed argument instead
      // of throwing, so a message without an argument can be recorded too.
      const int* v = std::any_cast<int>(&arg);
      heard.push_back(v ? *v : -1);
    });
  }
};

class DelayComponents : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the scene is loaded, so each test starts without static state left by
    // an earlier one, such as the shared delay container.
    GameReset::ResetAll();
    engine.LoadScene([] {});
  }

  // Frames of 1/30 s: 100 ticks each, so frame n runs at n * 100 ticks.
  void Frames(int n) { engine.RunFrames(n); }

  HeadlessEngine engine;
  int calls = 0;
  std::function<void()> count = [this] { ++calls; };
};

TEST_F(DelayComponents, DelayUtilCallsBackOnceAfterItsDurationUnderTheContainerAndGoes) {
  DelayUtil* util = DelayUtil::Action(0.01f);
  EXPECT_EQ(util->Play(count), util);
  // The handle turns false once the object is destroyed, so the test can still ask about it after
  // the callback, when util must no longer be used.
  Ref<GameObject> object = MakeRef(util->gameObject());
  EXPECT_EQ(object->name(), "DelayUtil");
  GameObject* container = object->transform()->parent()->gameObject();
  EXPECT_EQ(container->name(), "DelayAction");
  EXPECT_EQ(container->transform()->parent(), nullptr);
  EXPECT_EQ(calls, 0);

  // 0.01 s is 30 ticks and the first frame runs at 100, so one frame is enough.
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(object) << "the object is destroyed with the callback";
  // The watchdog would be due at 1.01 s, or 3030 ticks, which is frame 31; 60 more frames go well
  // past it.
  Frames(60);
  EXPECT_EQ(calls, 1) << "the watchdog never fires after a completed wait";

  // Later delay objects share the one container.
  DelayUtil* second = DelayUtil::Action(0.5f);
  second->Play(count);
  EXPECT_EQ(second->transform()->parent()->gameObject(), container);
  // Counting starts afresh at this Play: 0.5 s is 1500 ticks, so 14 frames reach 1400 and the wait
  // is still open.
  Frames(14);
  EXPECT_EQ(calls, 1);
  Frames(1);
  EXPECT_EQ(calls, 2) << "0.5 s is exactly frame 15";
}

// Ends a running wait in five ways and expects the same result from each: no callback, and the
// object gone at once. The stop happens at tick 100 of a 300 tick wait. The 60 frames that follow
// also pass the watchdog's time, 1.1 s or frame 33, so a watchdog left running would show up as a
// call.
TEST_F(DelayComponents, StoppingBeforeTheTimeSendsNothingAndRemovesTheObject) {
  const std::vector<std::pair<const char*, std::function<void(DelayUtil*)>>> stops = {
      {"deactivate the object", [](DelayUtil* u) { u->gameObject()->SetActive(false); }},
      {"disable the component", [](DelayUtil* u) { u->SetEnabled(false); }},
      {"destroy the object", [](DelayUtil* u) { Destroy(u->gameObject()); }},
      {"destroy the container", [](DelayUtil*) { Destroy(DelayAction::GetContainer()); }},
      {"stop", [](DelayUtil* u) { u->Stop(); }},
  };
  // The last row runs after the container was destroyed, so Action also has to cope with its
  // container being gone.
  for (const auto& [name, stop] : stops) {
    SCOPED_TRACE(name);
    calls = 0;
    DelayUtil* util = DelayUtil::Action(0.1f);
    util->Play(count);
    Ref<GameObject> object = MakeRef(util->gameObject());
    Frames(1);
    stop(util);
    // Checked before another frame runs: the object has to go with the stop itself, not at some
    // later update.
    EXPECT_FALSE(object);
    Frames(60);
    EXPECT_EQ(calls, 0);
  }
}

// Covers the choice between message and delegate. The message is used only if there is both a
// target and a non-empty name; otherwise the delegate runs, and the two never both fire.
TEST_F(DelayComponents, TheMessageGoesToItsTargetElseTheDelegateRuns) {
  GameObject* target = GameObject::Create("Target");
  auto* receiver = target->AddComponent<Receiver>();
  GameObject* deaf = GameObject::Create("Deaf");

  struct Case {
    const char* name;
    GameObject* callbackTarget;
    std::string message;
    bool withDelegate;
    std::vector<int> heard;
    int delegateCalls;
  };
  const Case cases[] = {
      {"target and message win over the delegate", target, "OnDelayDone", true, {7}, 0},
      {"an empty message falls back to the delegate", target, "", true, {}, 1},
      {"no target falls back to the delegate", nullptr, "OnDelayDone", true, {}, 1},
      {"a target without a receiver is no error", deaf, "OnDelayDone", false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    receiver->heard.clear();
    calls = 0;
    // Cleared per row so that the error check at the end sees this row's lines alone.
    LogSink::Clear();
    DelayUtil* util = DelayUtil::Action(0.01f);
    util->Play(nullptr, c.callbackTarget, c.message, std::any(7), c.withDelegate ? count : std::function<void()>());
    Ref<GameObject> object = MakeRef(util->gameObject());
    Frames(2);
    EXPECT_EQ(receiver->heard, c.heard);
    EXPECT_EQ(calls, c.delegateCalls);
    EXPECT_FALSE(object);
    // The row with the deaf target expects no message and no call, which a failed send would give
    // as well; the log tells the two apart.
    for (const LogLine& line : LogSink::Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }
}

// Checks that the overloads with fewer arguments still deliver parent, target, message, argument
// and delegate to the right places.
TEST_F(DelayComponents, TheShortFormsReachTheFullOne) {
  GameObject* target = GameObject::Create("Target");
  auto* receiver = target->AddComponent<Receiver>();
  GameObject* parent = GameObject::Create("Parent");

  DelayUtil* withParent = DelayUtil::Action(0.01f);
  withParent->Play(parent, target, "OnDelayDone", std::any(3));
  EXPECT_EQ(withParent->transform()->parent(), parent->transform());
  DelayAction::Play(DelayUtil::Action(0.01f), target, "OnDelayDone", std::any(4));
  DelayAction::Play(DelayUtil::Action(0.01f), target, "OnDelayDone");
  DelayUtil::Action(0.01f)->Play(parent, count);
  Ref<GameObject> silent = MakeRef(DelayAction::Play(DelayUtil::Action(0.01f))->gameObject());
  Frames(2);
  // The three waits are equally long and are heard in the order they were played; the last was
  // given no argument and so records -1.
  EXPECT_EQ(receiver->heard, (std::vector<int>{3, 4, -1}));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(silent) << "a delay with nothing to call back still goes";
  // Two of the delays were placed under this parent, and both have to be gone.
  EXPECT_EQ(parent->transform()->childCount(), 0);
}

// Play on an inactive object must leave no pending wait behind that a later activation could wake.
// Each run of 90 frames is 3 s, far beyond the 0.01 s wait and its watchdog.
TEST_F(DelayComponents, PlayOnAnInactiveObjectReturnsAtOnceAndNeverCallsBack) {
  GameObject* holder = GameObject::Create("Holder");
  holder->SetActive(false);
  auto* util = holder->AddComponent<DelayUtil>()->Init(0.01f);
  EXPECT_EQ(util->Play(count), util);
  EXPECT_FALSE(util->didPlayActionDelegate) << "nothing at all is set";
  Frames(90);
  holder->SetActive(true);
  Frames(90);
  EXPECT_EQ(calls, 0);
  // The holder took the component's name even while inactive, and it is still there, since no wait
  // ended to remove it.
  EXPECT_EQ(holder->name(), "DelayUtil");
}

TEST_F(DelayComponents, TheWatchdogFinishesAnActionNobodyFinishesOnlyOnce) {
  auto* action = GameObject::Create()->AddComponent<DelayActionFiniteTime>();
  action->duration = 0.5f;
  EXPECT_EQ(action->gameObject()->name(), "DelayActionFiniteTime");
  action->Play(count);
  Ref<GameObject> object = MakeRef(action->gameObject());
  // The watchdog is due at 1.5 s, or 4500 ticks; frame 44 is at 4400, just short of it.
  Frames(44);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1) << "duration + 1 s is frame 45";
  EXPECT_FALSE(object);
}

// Finishing by hand at frame 3 must cancel the watchdog due at frame 45. The complete and the
// incomplete finish share one guard: whichever comes first sends the callback, and later ones of
// either kind do nothing.
TEST_F(DelayComponents, AFinishedActionStopsItsWatchdogAndASecondFinishSendsNothing) {
  auto* action = GameObject::Create()->AddComponent<DelayActionFiniteTime>();
  action->duration = 0.5f;
  action->Play(count);
  Ref<GameObject> object = MakeRef(action->gameObject());
  Frames(3);
  action->DidPlayDelayAction();
  action->DidPlayDelayActionIncompletely();
  action->DidPlayDelayAction();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(object);
  Frames(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayComponents, ACallbackThatFinishesItsOwnActionAgainSendsNothingMore) {
  DelayUtil* util = DelayUtil::Action(0.01f);
  // The callback runs inside the finish, so the action must already count as finished before it is
  // called; otherwise this inner finish could send again.
  util->Play([&] {
    ++calls;
    util->DidPlayDelayActionIncompletely();
  });
  Frames(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayComponents, DestroyByTimeRemovesItsObjectItsLifeTimeAfterItStarts) {
  GameObject* puff = GameObject::Create("Puff");
  // Setting the life time after AddComponent works because the countdown begins in the first
  // frame, not when the component is added.
  puff->AddComponent<DestroyByTime>()->lifeTime = 1.0f;
  Ref<GameObject> object = MakeRef(puff);
  // It starts in frame 1, so its second ends in frame 31.
  Frames(30);
  EXPECT_TRUE(object);
  Frames(1);
  EXPECT_FALSE(object);
}

}  // namespace
