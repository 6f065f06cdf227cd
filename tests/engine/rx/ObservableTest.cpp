/*
 * Checks that an observable does nothing until it is subscribed to, and that each subscription
 * runs the producer afresh. Values flow from the producer through an Observer to the caller's
 * handlers until completion or disposal, after which they are dropped. The Disposable returned by
 * the producer is its cleanup step, run when the subscription is disposed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rx/Event.h"
#include "engine/rx/Observable.h"

TEST(Observable, ColdEverySubscriptionRunsTheProducer) {
  int runs = 0;
  auto numbers = Observable<int>::Create([&](Observer<int> o) {
    ++runs;
    // Values depend on the run number, so the log tells the runs apart: 10 and 11 from the first,
    // 20 and 21 from the second.
    o.OnNext(runs * 10);
    o.OnNext(runs * 10 + 1);
    o.OnCompleted();
    o.OnNext(99);    // after completion: dropped
    o.OnCompleted();  // completes once
    return Disposable();
  });
  EXPECT_EQ(runs, 0);
  std::vector<std::string> log;
  numbers.Subscribe([&](const int& v) { log.push_back("a" + std::to_string(v)); }, [&] { log.push_back("a done"); });
  numbers.Subscribe([&](const int& v) { log.push_back("b" + std::to_string(v)); });
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"a10", "a11", "a done", "b20", "b21"}));
}

TEST(Observable, NoProducerMeansNoAnswer) {
  Observable<int> none;
  EXPECT_FALSE(static_cast<bool>(none));
  bool called = false;
  Disposable d = none.Subscribe([&](const int&) { called = true; }, [&] { called = true; });
  d.Dispose();
  EXPECT_FALSE(called);
  EXPECT_FALSE(static_cast<bool>(Observable<int>::Create(nullptr)));
}

// A window-like answer: buttons are wired when the caller subscribes; the first press answers and completes.
TEST(Observable, OneShotAnswerOverButtonEvents) {
  Event<> yes, no;
  CompositeDisposable wiring;
  auto answer = Observable<std::string>::Create([&](Observer<std::string> o) {
    // Drops the wiring of an earlier subscription. Clear is used because a disposed bag would
    // dispose the new button handles as soon as they were added.
    wiring.Clear();
    wiring.Add(yes.Subscribe([o] {
      o.OnNext("YES");
      o.OnCompleted();
    }));
    wiring.Add(no.Subscribe([o] {
      o.OnNext("NO");
      o.OnCompleted();
    }));
    return Disposable();
  });
  std::vector<std::string> log;
  answer.Subscribe([&](const std::string& v) { log.push_back(v); }, [&] { log.push_back("done"); });
  EXPECT_TRUE(log.empty());
  no.Invoke();
  yes.Invoke();
  // Both buttons are still wired after the answer, as the producer returned an empty cleanup. The
  // completed observer is what ignores these two presses.
  no.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"NO", "done"}));
}

TEST(Observable, DisposingStopsDeliveryEndsTheProducerAndReleasesHandlers) {
  Event<int> source;
  bool producerEnded = false;
  auto values = Observable<int>::Create([&](Observer<int> o) {
    Disposable sub = source.Subscribe([o](int v) { o.OnNext(v); });
    return Disposable([sub, &producerEnded]() mutable {
      producerEnded = true;
      sub.Dispose();
    });
  });

  std::vector<int> seen;
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  // Declared first so that the handler can capture it by reference and end its own subscription.
  Disposable d;
  d = values.Subscribe([&seen, &d, held](const int& v) {
    seen.push_back(v);
    if (v == 2) d.Dispose();  // from inside its own handler
  });
  // From here on only the handler's captured copy keeps the integer alive, so the weak pointer
  // expires exactly when the handler is released.
  held.reset();
  source.Invoke(1);
  source.Invoke(2);
  source.Invoke(3);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_TRUE(producerEnded);
  EXPECT_EQ(source.count(), 0u);
  EXPECT_TRUE(watch.expired());
}
