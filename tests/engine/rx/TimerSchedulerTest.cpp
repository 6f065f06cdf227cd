#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/GameClock.h"
#include "engine/rx/TimerScheduler.h"

namespace {
// Drives the game clock as the frame loop would: each frame moves 100 ticks (30 fps) times the time scale, then
// runs the timer pass.
class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameClock::Instance() = GameClock{};
    TimerScheduler::Instance().Reset();
    LogSink::Clear();
  }
  void TearDown() override {
    TimerScheduler::Instance().Reset();
    GameClock::Instance() = GameClock{};
  }

  // Starts the next frame: clocks advance, nothing ticks yet.
  void BeginFrame(int64_t ticks = 100) {
    GameClock& c = GameClock::Instance();
    ++c.frame;
    c.scaledDeltaTicks = static_cast<int64_t>(std::llround(static_cast<double>(ticks) * timeScale));
    c.unscaledDeltaTicks = ticks;
    c.scaledTicks += c.scaledDeltaTicks;
    c.unscaledTicks += ticks;
  }
  void Frame(int64_t ticks = 100) {
    BeginFrame(ticks);
    TimerScheduler::Instance().Tick();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  int64_t frame() const { return GameClock::Instance().frame; }

  double timeScale = 1.0;
};
}  // namespace

TEST_F(TimerTest, FiresInTheFirstLaterFrameThatReachesTheDelay) {
  struct Case {
    float delay;
    int createdInFrame;  // 0: before the first frame
    int64_t expectedFrame;
  };
  const Case cases[] = {
      {1.5f, 0, 45},          // 4500 ticks exactly
      {0.0f, 0, 1},           // next frame
      {-2.0f, 0, 1},          // negative: as 0
      {0.01f, 0, 1},          // 30 ticks, reached by the first frame
      {1.0f / 30.0f, 0, 1},   // exactly one frame
      {0.034f, 0, 2},         // 102 ticks: just past one frame
      {0.0f, 3, 4},           // made during frame 3: never in frame 3 itself
      {0.1f, 3, 6},           // 300 ticks after frame 3's time
      {1.5f, 10, 55},
  };
  for (const Case& c : cases) {
    SetUp();
    Frames(c.createdInFrame);
    int64_t firedAt = -1;
    Timer(c.delay, [&] { firedAt = frame(); });
    for (int i = 0; i < 80 && firedAt < 0; ++i) Frame();
    EXPECT_EQ(firedAt, c.expectedFrame) << "delay " << c.delay << " made in frame " << c.createdInFrame;
  }
}

TEST_F(TimerTest, NeverInTheCreatingCallNorTheCreatingFramesPass) {
  int fired = 0;
  BeginFrame();
  // Made in this frame's update pass, before its timer pass: due at once, yet it waits for the next frame.
  Timer(0.0f, [&] { ++fired; });
  Interval(0.0f, 0.0f, [&] { ++fired; });
  EXPECT_EQ(fired, 0);
  TimerScheduler::Instance().Tick();
  EXPECT_EQ(fired, 0);
  Frame();
  EXPECT_EQ(fired, 2);
}

TEST_F(TimerTest, DueOrderThenCreationOrderWithinOnePass) {
  std::vector<std::string> log;
  Timer(0.2f, [&] { log.push_back("a 0.2"); });
  Timer(0.1f, [&] { log.push_back("b 0.1"); });
  Timer(0.1f, [&] { log.push_back("c 0.1"); });
  Interval(0.15f, 10.0f, [&] { log.push_back("d 0.15"); });
  Timer(0.2f, [&] { log.push_back("e 0.2"); });
  Frame(1000);  // one long frame: everything is due at once
  EXPECT_EQ(log, (std::vector<std::string>{"b 0.1", "c 0.1", "d 0.15", "a 0.2", "e 0.2"}));
}

TEST_F(TimerTest, TimeScaleZeroHoldsTimersButNotZeroDelays) {
  std::vector<std::string> log;
  Timer(0.2f, [&] { log.push_back("0.2 at " + std::to_string(frame())); });
  timeScale = 0;
  Frames(10);
  Timer(0.0f, [&] { log.push_back("0 at " + std::to_string(frame())); });
  Frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"0 at 11"}));
  timeScale = 1;
  Frames(5);
  EXPECT_EQ(log.size(), 1u);
  Frame();  // the sixth scaled frame reaches 600 ticks
  EXPECT_EQ(log.back(), "0.2 at 26");
}

TEST_F(TimerTest, IntervalKeepsItsCadenceAndTicksAtMostOncePerPass) {
  std::vector<int64_t> ticks;
  Interval(0.1f, 0.2f, [&] { ticks.push_back(frame()); });  // due at 300, 900, 1500, ... ticks
  Frames(16);
  EXPECT_EQ(ticks, (std::vector<int64_t>{3, 9, 15}));

  // A long frame owes several ticks: one per pass, caught up over the following frames.
  ticks.clear();
  Frame(3000);  // now 4600 ticks: due were 2100, 2700, 3300, 3900, 4500
  EXPECT_EQ(ticks.size(), 1u);
  Frames(4);
  EXPECT_EQ(ticks, (std::vector<int64_t>{17, 18, 19, 20, 21}));
  // Caught up: the next due time, 5100 ticks, is reached in frame 22, the one after it only in frame 28.
  Frames(6);
  EXPECT_EQ(ticks.size(), 6u);
  EXPECT_EQ(ticks.back(), 22);
}

TEST_F(TimerTest, DisposalAtAnyTime) {
  std::vector<std::string> log;
  Disposable early = Timer(0.1f, [&] { log.push_back("early"); });
  Disposable victim;
  Disposable self;
  self = Interval(0.1f, 0.1f, [&] {
    log.push_back("self " + std::to_string(frame()));
    victim.Dispose();  // due later in this same pass
    if (frame() == 6) self.Dispose();
  });
  victim = Timer(0.1f, [&] { log.push_back("victim"); });
  early.Dispose();
  Frames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"self 3", "self 6"}));
  EXPECT_EQ(TimerScheduler::Instance().pendingCount(), 0u);

  // Disposing a fired timer, twice, touches nothing else.
  int other = 0;
  Disposable fired = Timer(0.0f, [] {});
  Timer(0.5f, [&] { ++other; });
  Frame();
  fired.Dispose();
  fired.Dispose();
  Frames(15);
  EXPECT_EQ(other, 1);
}

TEST_F(TimerTest, TimersMadeOrResetInsideACallback) {
  std::vector<std::string> log;
  Timer(0.0f, [&] {
    log.push_back("outer " + std::to_string(frame()));
    Timer(0.0f, [&] { log.push_back("inner " + std::to_string(frame())); });
    Interval(0.0f, 0.0f, [&] {
      log.push_back("interval " + std::to_string(frame()));
      if (frame() == 3) TimerScheduler::Instance().Reset();
    });
  });
  Timer(0.0f, [&] { log.push_back("sibling " + std::to_string(frame())); });
  Timer(0.1f, [&] { log.push_back("cancelled by reset"); });
  Frames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"outer 1", "sibling 1", "inner 2", "interval 2", "interval 3"}));
  EXPECT_EQ(TimerScheduler::Instance().pendingCount(), 0u);
}

TEST_F(TimerTest, OddDelaysAndPeriodsWarnAndNeverBreak) {
  int nan = 0, inf = 0, negativePeriod = 0;
  Timer(std::numeric_limits<float>::quiet_NaN(), [&] { ++nan; });
  Timer(std::numeric_limits<float>::infinity(), [&] { ++inf; });
  Timer(1e30f, [&] { ++inf; });
  Interval(0.0f, -1.0f, [&] { ++negativePeriod; });
  EXPECT_TRUE(LogSink::Contains("not a number"));
  EXPECT_TRUE(LogSink::Contains("negative period"));
  Frames(3);
  EXPECT_EQ(nan, 1);
  EXPECT_EQ(inf, 0);
  EXPECT_EQ(negativePeriod, 3);
}
