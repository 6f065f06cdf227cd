/*
 * Tests an event's handler list: order of calls, changes made during a call, and lifetime.
 * Handlers run in the order they were added and are removed either by the token from Add or by the
 * handle from Subscribe. Handlers may change the list, or even destroy the event, while Invoke is
 * walking it, and the later tests fix what the rest of that pass then does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rx/Event.h"

TEST(Event, HandlersRunInAddOrderWithTheArguments) {
  Event<int, const std::string&> e;
  std::vector<std::string> log;
  e.Add([&](int n, const std::string& s) { log.push_back("a" + std::to_string(n) + s); });
  EventToken b = e.Add([&](int n, const std::string& s) { log.push_back("b" + std::to_string(n) + s); });
  e.Add([&](int n, const std::string& s) { log.push_back("c" + std::to_string(n) + s); });
  e.Invoke(1, "x");
  // A removed and re-added handler goes last: order is by adding, never by anything else.
  e.Remove(b);
  e.Add([&](int n, const std::string& s) { log.push_back("b" + std::to_string(n) + s); });
  e.Invoke(2, "y");
  EXPECT_EQ(log, (std::vector<std::string>{"a1x", "b1x", "c1x", "a2y", "c2y", "b2y"}));
}

// Each case invokes twice, because the two kinds of change differ in timing: a removed handler is
// skipped in the running pass, while an added one is first called in the next pass.
TEST(Event, ListChangesDuringInvoke) {
  struct Case {
    const char* name;
    // What the first handler does to the list while it runs.
    std::function<void(Event<>& e, EventToken self, EventToken later, std::vector<std::string>& log)> act;
    std::vector<std::string> firstInvoke;
    std::vector<std::string> secondInvoke;
  };
  const Case cases[] = {
      {"removes a later handler", [](Event<>& e, EventToken, EventToken later, auto&) { e.Remove(later); },
       {"self", "tail"}, {"self", "tail"}},
      {"removes itself", [](Event<>& e, EventToken self, EventToken, auto&) { e.Remove(self); },
       {"self", "later", "tail"}, {"later", "tail"}},
      {"adds a handler",
       [](Event<>& e, EventToken, EventToken, auto& log) {
         // The count is 3 in the first pass and 4 in the second, so the handler is added only
         // once. Without the check the list would grow with each Invoke.
         if (e.count() == 3) e.Add([&log] { log.push_back("new"); });
       },
       {"self", "later", "tail"}, {"self", "later", "tail", "new"}},
      {"removes unknown and empty tokens",
       [](Event<>& e, EventToken, EventToken, auto&) {
         e.Remove(EventToken{});
         // A token that was never handed out; removing it must leave the three handlers in place.
         e.Remove(EventToken{999});
       },
       {"self", "later", "tail"}, {"self", "later", "tail"}},
  };
  for (const Case& c : cases) {
    Event<> e;
    std::vector<std::string> log;
    // Captured by reference below, since a handler's own token exists only after Add returns. Both
    // are filled in before Invoke reads them.
    EventToken self, later;
    self = e.Add([&] {
      log.push_back("self");
      c.act(e, self, later, log);
    });
    later = e.Add([&] { log.push_back("later"); });
    e.Add([&] { log.push_back("tail"); });
    e.Invoke();
    EXPECT_EQ(log, c.firstInvoke) << c.name;
    log.clear();
    e.Invoke();
    EXPECT_EQ(log, c.secondInvoke) << c.name;
  }
}

TEST(Event, SubscribeHandleRemovesAndOutlivesTheEvent) {
  int calls = 0;
  Disposable handle;
  {
    Event<> e;
    handle = e.Subscribe([&] { ++calls; });
    e.Invoke();
    handle.Dispose();
    e.Invoke();
    EXPECT_EQ(e.count(), 0u);
    // Subscribed again so that the handle is still live when the event goes out of scope. The
    // count stays at 1 because nothing is invoked after this.
    handle = e.Subscribe([&] { ++calls; });
  }
  handle.Dispose();  // the event is gone: nothing to remove, nothing breaks
  EXPECT_EQ(calls, 1);
}

TEST(Event, DestroyedByItsOwnHandler) {
  auto e = std::make_unique<Event<>>();
  std::vector<std::string> log;
  e->Add([&] {
    log.push_back("first");
    // Frees the event while its Invoke is still on the stack. The pass has to end there without
    // reading the freed list, so "second" is never logged.
    e.reset();
  });
  e->Add([&] { log.push_back("second"); });
  e->Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}
