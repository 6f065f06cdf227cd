/*
 * Pins down a channel that hands a dispatched value to its current subscribers and then rests at
 * its default again. Subscribe calls the handler at once with the default, while SubscribeChanges
 * waits for a dispatch, and the tests choose between them accordingly. Handlers append to a log,
 * so the order of delivery is checked along with the values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/channels/EnumCommon.h"
#include "core/channels/ReactivePropertyEvent.h"
#include "core/flow/StateModel.h"

namespace {
using Button = StateModel::BaseButton;
using Cam = StateModel::WebCamState;

// Subscribes a handler that writes "who:VALUE" for every value it receives.
template <typename T>
Disposable Record(ReactivePropertyEvent<T>& channel, std::vector<std::string>& log, std::string who) {
  // log is held by reference and must outlive the dispatches; who is copied because the parameter
  // ends with the call to Record.
  return channel.Subscribe([&log, who](const T& v) { log.push_back(who + ":" + std::string(EnumCommon::Name(v))); });
}
}  // namespace

TEST(ReactivePropertyEvent, EveryDispatchIsDeliveredAndTheDefaultNever) {
  ReactivePropertyEvent<Button> channel;
  std::vector<std::string> log;
  Disposable a = Record(channel, log, "a");
  Disposable b = Record(channel, log, "b");
  channel.Dispatch(Button::CLICK);
  channel.Dispatch(Button::CLICK);
  // NONE is the resting value, so this dispatch delivers nothing. The repeated CLICK goes out
  // twice because the channel is back at NONE in between.
  channel.Dispatch(Button::NONE);
  channel.Dispatch(Button::PRESS_IN);
  EXPECT_EQ(log, (std::vector<std::string>{"a:NONE", "b:NONE", "a:CLICK", "b:CLICK", "a:CLICK", "b:CLICK",
                                           "a:PRESS_IN", "b:PRESS_IN"}));
  EXPECT_EQ(channel.Value(), Button::NONE);
}

TEST(ReactivePropertyEvent, LateAndMidDeliveryJoinersGetTheDefaultOnly) {
  ReactivePropertyEvent<Cam> channel;
  std::vector<std::string> log;
  Disposable late, joiner;
  channel.Dispatch(Cam::SHOT);
  late = Record(channel, log, "late");
  Disposable first = channel.Subscribe([&](const Cam& v) {
    log.push_back(std::string("first:") + std::string(EnumCommon::Name(v)));
    // The handler already runs with NONE while it is being subscribed, hence the test for
    // PARSE_END. joiner is added in the middle of a delivery and must miss the value in flight.
    if (v == Cam::PARSE_END && !joiner) joiner = Record(channel, log, "joiner");
  });
  channel.Dispatch(Cam::PARSE_END);
  EXPECT_EQ(log, (std::vector<std::string>{"late:NONE", "first:NONE", "late:PARSE_END", "first:PARSE_END",
                                           "joiner:NONE"}));
}

TEST(ReactivePropertyEvent, DispatchFromInsideAHandler) {
  struct Case {
    const char* name;
    Cam nested;  // what the first handler dispatches on receiving PAUSE
    bool otherChannel;
    std::vector<std::string> expected;
  };
  // In the first case, a dispatches RESUME while PAUSE is only half delivered. Both handlers get
  // RESUME, and only then does b get PAUSE, so b sees the older value last.
  const Case cases[] = {
      {"another value completes before the outer goes on", Cam::RESUME, false,
       {"a:PAUSE", "a:RESUME", "b:RESUME", "b:PAUSE"}},
      {"the value in flight delivers nothing", Cam::PAUSE, false, {"a:PAUSE", "b:PAUSE"}},
      {"on another channel", Cam::RESUME, true, {"a:PAUSE", "other:RESUME", "b:PAUSE"}},
  };
  for (const Case& c : cases) {
    ReactivePropertyEvent<Cam> channel, other;
    std::vector<std::string> log;
    Disposable a = channel.SubscribeChanges([&](const Cam& v) {
      log.push_back("a:" + std::string(EnumCommon::Name(v)));
      // The test for PAUSE ends the recursion, as a nested RESUME on the same channel comes back
      // to this handler.
      if (v == Cam::PAUSE) (c.otherChannel ? other : channel).Dispatch(c.nested);
    });
    Disposable b = channel.SubscribeChanges(
        [&](const Cam& v) { log.push_back("b:" + std::string(EnumCommon::Name(v))); });
    Disposable o = other.SubscribeChanges(
        [&](const Cam& v) { log.push_back("other:" + std::string(EnumCommon::Name(v))); });
    channel.Dispatch(Cam::PAUSE);
    EXPECT_EQ(log, c.expected) << c.name;
    EXPECT_EQ(channel.Value(), Cam::NONE) << c.name;

    // Back at rest, the same value goes through again.
    log.clear();
    b.Dispose();
    channel.Dispatch(Cam::PARSE_END);
    EXPECT_EQ(log, (std::vector<std::string>{"a:PARSE_END"})) << c.name;
  }
}

TEST(ReactivePropertyEvent, UsableAsAReactivePropertyWithoutLeakingTheValueInFlight) {
  ReactivePropertyEvent<Cam> channel;
  ReactiveProperty<Cam>& asProperty = channel;
  std::vector<std::string> log;
  Disposable joiner;
  // SubscribeChanges stays silent at first, so joiner is created only once SHOT is in flight.
  // Subscribing through the base reference must still show it NONE.
  Disposable a = asProperty.SubscribeChanges([&](const Cam&) {
    if (!joiner) joiner = asProperty.Subscribe([&](const Cam& w) { log.push_back(std::string(EnumCommon::Name(w))); });
  });
  channel.Dispatch(Cam::SHOT);
  EXPECT_EQ(log, (std::vector<std::string>{"NONE"}));
}
