/*
 * Pins what ReactiveProperty subscribers hear, in which order, and what happens when one of them
 * sets, disposes, joins or destroys the property in the middle of a delivery. Where order matters,
 * the calls go into a log that is compared whole, so an extra or reordered call fails as well. The
 * last test has a second thread read two properties while the main thread sets them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/rx/ReactiveProperty.h"

namespace {
// Records "name:value" for every call a subscriber receives.
struct Recorder {
  std::vector<std::string> log;
  // The callback keeps a pointer to this Recorder, so the Recorder must stay at the same address
  // for as long as the property can call it.
  std::function<void(const int&)> As(std::string name) {
    return [this, name](const int& v) { log.push_back(name + ":" + std::to_string(v)); };
  }
};
}  // namespace

TEST(ReactiveProperty, SubscribeHearsTheHeldValueThenChangesOnly) {
  ReactiveProperty<int> p(5);
  Recorder r;
  Disposable a = p.Subscribe(r.As("a"));
  Disposable b = p.SubscribeChanges(r.As("b"));
  p.SetValue(5);  // equal: nothing
  p.SetValue(6);
  // Stores 7 without telling anyone, so no "a:7" or "b:7" is logged, and the next set of 7
  // compares equal and stays quiet too.
  p.SetValueSilently(7);
  p.SetValue(7);  // equal to the silently stored value: nothing
  p.SetValue(8);
  EXPECT_EQ(r.log, (std::vector<std::string>{"a:5", "a:6", "b:6", "a:8", "b:8"}));
  EXPECT_EQ(p.Value(), 8);
}

TEST(ReactiveProperty, NestedSetIsDeliveredFullyBeforeTheOuterGoesOn) {
  ReactiveProperty<int> p;
  Recorder r;
  Disposable first = p.SubscribeChanges([&](const int& v) {
    r.log.push_back("first:" + std::to_string(v));
    // This set runs inside the delivery of 1. Both subscribers hear 2 before the outer delivery
    // resumes and hands second its 1, so second hears the older value last although the property
    // holds 2.
    if (v == 1) p.SetValue(2);
  });
  Disposable second = p.SubscribeChanges(r.As("second"));
  p.SetValue(1);
  EXPECT_EQ(r.log, (std::vector<std::string>{"first:1", "first:2", "second:2", "second:1"}));
  EXPECT_EQ(p.Value(), 2);
}

TEST(ReactiveProperty, DisposalAndJoiningDuringDelivery) {
  // Subscribers a, b and c; a acts while it receives 1; then 2 is set.
  struct Case {
    const char* name;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a disposes itself", {"a:1", "b:1", "c:1", "b:2", "c:2"}},
      {"a disposes b", {"a:1", "c:1", "a:2", "c:2"}},
      {"a subscribes d", {"a:1", "d:1", "b:1", "c:1", "a:2", "b:2", "c:2", "d:2"}},
  };
  for (const Case& c : cases) {
    ReactiveProperty<int> p;
    Recorder r;
    // Declared before the callbacks because a's lambda disposes or assigns these handles by
    // reference.
    Disposable a, b, d;
    std::string act = c.name;
    a = p.SubscribeChanges([&](const int& v) {
      r.log.push_back("a:" + std::to_string(v));
      if (v != 1) return;
      if (act == "a disposes itself") a.Dispose();
      if (act == "a disposes b") b.Dispose();
      // A plain property hands the joiner its held value at once, and the joiner is not in this delivery.
      if (act == "a subscribes d") d = p.Subscribe(r.As("d"));
    });
    b = p.SubscribeChanges(r.As("b"));
    Disposable cs = p.SubscribeChanges(r.As("c"));
    p.SetValue(1);
    p.SetValue(2);
    EXPECT_EQ(r.log, c.expected) << c.name;
  }
}

TEST(ReactiveProperty, DisposedSubscriptionsLeaveAndHandlesOutliveTheProperty) {
  Disposable kept;
  int calls = 0;
  {
    ReactiveProperty<std::string> state;
    Disposable a = state.Subscribe([&](const std::string&) { ++calls; });
    kept = state.Subscribe([&](const std::string&) { ++calls; });
    a.Dispose();
    a.Dispose();
    EXPECT_EQ(state.subscriberCount(), 1u);
    state.SetValue("Show");
    EXPECT_EQ(state.Value(), "Show");
  }
  // The property is gone by now; disposing a handle that outlived it must do nothing.
  kept.Dispose();
  EXPECT_EQ(calls, 3);  // two at subscription, one for "Show"
}

TEST(ReactiveProperty, DestroyedByASubscriberDuringDelivery) {
  auto p = std::make_unique<ReactiveProperty<int>>();
  std::vector<std::string> log;
  Disposable a = p->SubscribeChanges([&](const int&) {
    log.push_back("a");
    // Destroys the property while its own SetValue is still running. The delivery must end there,
    // so b hears nothing, and both handles are disposed afterwards without a property behind them.
    p.reset();
  });
  Disposable b = p->SubscribeChanges([&](const int&) { log.push_back("b"); });
  p->SetValue(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  a.Dispose();
  b.Dispose();
}

TEST(ReactiveProperty, WorkerReadsFlagsAndNumbersWhileTheMainThreadSets) {
  enum class Mode { Off, On };
  static_assert(kReactiveAtomic<bool> && kReactiveAtomic<int> && kReactiveAtomic<float> && kReactiveAtomic<Mode>);
  ReactiveProperty<bool> pressed;
  ReactiveProperty<float> level(0.5f);
  std::atomic<bool> stop{false};
  std::atomic<int> oddReads{0};
  std::thread worker([&] {
    while (!stop.load()) {
      // One read serves both comparisons. With two reads, 1.5 followed by 0.5 would pass both
      // tests and count as odd although each value was valid.
      float v = level.Value();
      if (v != 0.5f && v != 1.5f) ++oddReads;
      (void)pressed.Value();
    }
  });
  for (int i = 0; i < 20000; ++i) {
    pressed.SetValue(i % 2 == 0);
    level.SetValue(i % 2 == 0 ? 1.5f : 0.5f);
  }
  stop = true;
  worker.join();
  EXPECT_EQ(oddReads.load(), 0);
}
