/*
 * Covers the single-use cleanup handle and the bag that collects such handles. Copies of a handle
 * share one action, which runs at most once whichever copy is disposed. A bag runs its handles in
 * the order added, either on Dispose, which closes it for good, on Clear, which leaves it usable,
 * or on destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/Disposable.h"

TEST(Disposable, ActionRunsOnceAcrossCopiesAndReentry) {
  int runs = 0;
  // Declared before it is assigned so that the action can capture it by reference and dispose the
  // very handle that is running it.
  Disposable d;
  d = Disposable([&] {
    ++runs;
    d.Dispose();  // from inside its own action
  });
  Disposable copy = d;
  EXPECT_FALSE(copy.isDisposed());
  copy.Dispose();
  d.Dispose();
  copy.Dispose();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(d.isDisposed());

  Disposable empty;
  empty.Dispose();
  EXPECT_FALSE(static_cast<bool>(empty));
  EXPECT_TRUE(empty.isDisposed());
}

TEST(CompositeDisposable, DisposesHeldInOrderAndLaterAddsAtOnce) {
  std::vector<std::string> log;
  CompositeDisposable bag;
  Disposable([&] { log.push_back("a"); }).AddTo(bag);
  AddTo(Disposable([&] { log.push_back("b"); }), bag);
  EXPECT_TRUE(log.empty());
  bag.Dispose();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(bag.count(), 0u);

  // The bag is already closed, so the handle runs during Add instead of being stored.
  bag.Add(Disposable([&] { log.push_back("late"); }));
  EXPECT_EQ(log.back(), "late");
  bag.Dispose();
  EXPECT_EQ(log.size(), 3u);
}

TEST(CompositeDisposable, ClearKeepsTheBagOpen) {
  int disposed = 0;
  CompositeDisposable bag;
  bag.Add(Disposable([&] { ++disposed; }));
  bag.Clear();
  EXPECT_EQ(disposed, 1);
  EXPECT_FALSE(bag.isDisposed());
  bag.Add(Disposable([&] { ++disposed; }));
  // Still 1, because an open bag stores the new handle without running it.
  EXPECT_EQ(disposed, 1);
  EXPECT_EQ(bag.count(), 1u);
}

TEST(CompositeDisposable, HandlesThatTouchTheBagWhileItDisposes) {
  std::vector<std::string> log;
  {
    CompositeDisposable bag;
    // One handle adds another and disposes the bag again while the bag is disposing.
    bag.Add(Disposable([&] {
      log.push_back("first");
      bag.Add(Disposable([&] { log.push_back("added while disposing"); }));
      bag.Dispose();
    }));
    bag.Add(Disposable([&] { log.push_back("second"); }));
    bag.Dispose();
    // The bag counts as closed from the start of Dispose, so the handle added by the first one
    // runs on the spot, ahead of "second". The nested Dispose repeats nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added while disposing", "second"}));
  }
  // The destructor has nothing left to run.
  EXPECT_EQ(log.size(), 3u);

  int ranAtDestruction = 0;
  {
    CompositeDisposable bag;
    bag.Add(Disposable([&] { ++ranAtDestruction; }));
  }
  EXPECT_EQ(ranAtDestruction, 1);
}
