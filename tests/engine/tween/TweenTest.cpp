#include "TweenFixture.h"

using TweenRules = TweenFixture;

namespace {
struct TimingCase {
  float duration;
  float delay;
  int64_t completionFrame;
};
}  // namespace

TEST_F(TweenRules, CompletesInTheFirstPassPastDelayPlusDurationWithTheExactEnd) {
  const TimingCase cases[] = {
      {1.5f, 0.0f, 45},   // 4500 ticks: exactly frame 45
      {1.0f, 0.5f, 45},   // the delay counts
      {0.05f, 0.0f, 2},   // 150 ticks: the first frame at or past it
      {0.25f, 0.25f, 15}, // 750 + 750 ticks
  };
  for (const auto& c : cases) {
    SetUp();
    Prop p{0.1f};
    int completions = 0;
    FloatTo(p, 0.7f, c.duration).SetDelay(c.delay).SetEase(Ease::InOutExpo).OnComplete([&] { ++completions; });
    while (frame() < c.completionFrame - 1) Frame();
    EXPECT_NE(p.value, 0.7f) << c.duration << "+" << c.delay;
    EXPECT_EQ(completions, 0);
    Frame();
    EXPECT_EQ(p.value, 0.7f) << c.duration << "+" << c.delay;
    EXPECT_EQ(completions, 1);
    Frames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
  }
}

TEST_F(TweenRules, NeverAdvancesInItsCreationFrame) {
  Frames(3);
  Prop p;
  int updates = 0;
  FloatTo(p, 10, 1).SetEase(Ease::Linear).OnUpdate([&] { ++updates; });
  TweenManager::Instance().Tick();  // a second pass in the same frame
  EXPECT_EQ(p.writes, 0);
  EXPECT_EQ(updates, 0);
  Frame();
  EXPECT_FLOAT_EQ(p.value, 10.0f / 30);
  EXPECT_EQ(updates, 1);
}

TEST_F(TweenRules, StartValueIsReadWhenTheTweenStartsAndNothingIsWrittenDuringTheDelay) {
  Prop p{0};
  FloatTo(p, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  Frames(10);
  p.value = 4;  // changed by someone else during the delay
  Frames(4);
  EXPECT_EQ(p.writes, 0);
  Frame();  // elapsed = delay: starts here, from 4
  EXPECT_EQ(p.value, 4);
  Frames(15);
  EXPECT_FLOAT_EQ(p.value, 7);

  // A tween without delay starts in its first pass, so a value set after making it is its start.
  Prop q{0};
  FloatTo(q, 10, 1).SetEase(Ease::Linear);
  q.value = 7;
  Frames(15);
  EXPECT_FLOAT_EQ(q.value, 8.5f);
}

TEST_F(TweenRules, RelativeEndIsAddedToTheStartReadAtStart) {
  Prop p{2};
  FloatTo(p, 3, 0.5f).SetRelative().SetDelay(0.2f);
  p.value = 5;
  Frames(30);
  EXPECT_EQ(p.value, 8);
  // Changing the end's meaning after the start is refused rather than jumping.
  Prop q{0};
  Tween t = FloatTo(q, 1, 1);
  Frame();
  t.SetRelative().SetDelay(3);
  EXPECT_TRUE(LogSink::Contains("ignored"));
  Frames(30);
  EXPECT_EQ(q.value, 1);
}

namespace {
struct ZeroCase {
  float duration;
  float delay;
  bool writtenAtCreation;
  int64_t completionFrame;
};
}  // namespace

TEST_F(TweenRules, ZeroLengthTweensWriteAtOnceAndCompleteInTheNextPass) {
  const ZeroCase cases[] = {
      {0.0f, 0.0f, true, 1},
      {-0.06f, 0.0f, true, 1},   // a negative duration counts as 0
      {0.3f - 0.36f, 0.0f, true, 1},
      {0.0f, -1.0f, true, 1},    // so does a negative delay
      {0.0f, 0.5f, false, 15},   // a delayed one waits like any other
      {-0.06f, 0.3f, false, 9},
  };
  for (const auto& c : cases) {
    SetUp();
    Frames(2);
    Prop p{0};
    int completions = 0;
    FloatTo(p, 1, c.duration).SetDelay(c.delay).OnComplete([&] { ++completions; });
    EXPECT_EQ(p.value, c.writtenAtCreation ? 1 : 0) << c.duration << "+" << c.delay;
    EXPECT_EQ(completions, 0);
    TweenManager::Instance().Tick();  // same frame
    EXPECT_EQ(completions, 0);
    while (frame() < 2 + c.completionFrame - 1) Frame();
    EXPECT_EQ(completions, 0) << c.duration << "+" << c.delay;
    Frame();
    EXPECT_EQ(p.value, 1);
    EXPECT_EQ(completions, 1) << c.duration << "+" << c.delay;
  }
}

TEST_F(TweenRules, ZeroLengthRelativeAndEndlessAreSound) {
  Prop p{2};
  FloatTo(p, 3, 0).SetRelative();
  EXPECT_EQ(p.value, 5);

  // Endless rounds of nothing end at once instead of spinning.
  Prop q{0};
  int completions = 0;
  FloatTo(q, 1, 0).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
  Frame();
  EXPECT_EQ(q.value, 1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenRules, KillStopsAtOnceAndNeverCallsBack) {
  Prop p;
  int updates = 0, completions = 0;
  Tween t = FloatTo(p, 10, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
  Frames(5);
  const float held = p.value;
  t.Kill();
  t.Kill();  // a second kill does nothing
  Frames(40);
  EXPECT_EQ(p.value, held);
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(t.IsActive());

  // A kill from the tween's own update stops the rest of that pass's callbacks too.
  Prop q;
  Tween self;
  self = FloatTo(q, 1, 1).OnUpdate([&] { self.Kill(); }).OnComplete([&] { ++completions; });
  Frames(40);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenRules, KillWithCompleteJumpsToTheEndOnce) {
  Prop p{0};
  int completions = 0;
  Tween t = FloatTo(p, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Frames(3);
  t.Kill(true);
  EXPECT_EQ(p.value, 10);
  EXPECT_EQ(completions, 1);
  t.Kill(true);
  Frames(40);
  EXPECT_EQ(completions, 1);

  // An endless tween completes the round it is in.
  Prop q{0};
  Tween endless = FloatTo(q, 1, 1).SetLoops(-1, LoopType::Yoyo);
  Frames(45);  // in the second, backward round
  endless.Kill(true);
  EXPECT_EQ(q.value, 0);
}

TEST_F(TweenRules, GroupsByIdArePausedPlayedAndKilledTogether) {
  Prop a, b, c;
  int aDone = 0, bDone = 0, cDone = 0;
  FloatTo(a, 1, 1).SetId("GameAnim").OnComplete([&] { ++aDone; });
  // A wait: pausing holds the pending delay as well.
  tw::Sequence().SetId("GameAnim").SetDelay(0.5f).OnComplete([&] { ++bDone; });
  FloatTo(c, 1, 1).SetId("CameraAnim").OnComplete([&] { ++cDone; });
  Frames(10);
  EXPECT_EQ(tw::Pause("GameAnim"), 2);
  EXPECT_TRUE(tw::IsTweening("GameAnim"));
  const float held = a.value;
  Frames(40);
  EXPECT_EQ(a.value, held);
  EXPECT_EQ(aDone + bDone, 0);
  EXPECT_EQ(cDone, 1);  // other groups run on
  EXPECT_EQ(tw::Play("GameAnim"), 2);
  Frames(4);
  EXPECT_EQ(bDone, 0);
  Frame();  // 15 frames played in all
  EXPECT_EQ(bDone, 1);
  Frames(14);
  EXPECT_EQ(aDone, 0);
  Frame();
  EXPECT_EQ(aDone, 1);
  EXPECT_FALSE(tw::IsTweening("GameAnim"));

  Prop d;
  FloatTo(d, 1, 1).SetId("GameAnim").OnComplete([&] { ++aDone; });
  EXPECT_EQ(tw::Kill("GameAnim"), 1);
  EXPECT_EQ(tw::Kill("GameAnim"), 0);
  Frames(40);
  EXPECT_EQ(aDone, 1);
  EXPECT_EQ(tw::Kill("nobody"), 0);
}

TEST_F(TweenRules, IdsOnNestedTweensAreNotAddressed) {
  Prop inner, plain;
  Sequence s = tw::Sequence();
  s.Append(FloatTo(inner, 1, 1).SetId("ZubzubAnim"));
  FloatTo(plain, 1, 1);
  EXPECT_EQ(tw::Pause("ZubzubAnim"), 0);
  EXPECT_FALSE(tw::IsTweening("ZubzubAnim"));
  EXPECT_EQ(tw::Kill("ZubzubAnim"), 0);
  Frames(30);
  EXPECT_EQ(inner.value, 1);
  EXPECT_EQ(plain.value, 1);
}

TEST_F(TweenRules, DestroyedTargetKillsSilentlyInTheNextPassWhileInactiveOnesKeepGoing) {
  auto token = std::make_shared<LifeToken>();
  Prop p;
  int updates = 0, completions = 0;
  FloatTo(p, 1, 1.5f).SetTarget(token).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
  Frames(10);
  token->alive = false;
  const int writes = p.writes;
  Frames(50);
  EXPECT_EQ(p.writes, writes);
  EXPECT_EQ(updates, 10);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);

  // A zero-length tween on a dead object writes nothing.
  Prop q;
  tw::Custom([](bool) {}, [&](float, float) { q.value = 1; }, 0, token);
  EXPECT_EQ(q.value, 0);
}

TEST_F(TweenRules, PassUpdatesInCreationOrderAndTheLastToFinishLeavesItsEnd) {
  Prop p;
  std::vector<char> order;
  FloatTo(p, 10, 1).SetEase(Ease::Linear).OnUpdate([&] { order.push_back('a'); });
  FloatTo(p, 20, 0.5f).SetEase(Ease::Linear).OnUpdate([&] { order.push_back('b'); });
  Frame();
  EXPECT_EQ(order, (std::vector<char>{'a', 'b'}));
  Frames(14);
  EXPECT_EQ(p.value, 20);  // the newer wrote last
  Frames(15);
  EXPECT_EQ(p.value, 10);  // neither was killed: the longer one ends last
}

TEST_F(TweenRules, CallbacksMayCreateKillAndPauseTweens) {
  Prop a, b, c, d;
  Tween later;
  Tween made;
  FloatTo(a, 1, 1.0f / 30).OnComplete([&] {
    made = FloatTo(c, 1, 1).SetEase(Ease::Linear);
    later.Kill();
    tw::Pause("group");
  });
  later = FloatTo(b, 1, 1);
  FloatTo(d, 1, 1).SetId("group");
  Frame();
  EXPECT_EQ(a.value, 1);
  EXPECT_EQ(b.writes, 0);  // killed earlier in the same pass: skipped
  EXPECT_EQ(c.writes, 0);  // made in this pass: first advances next frame
  EXPECT_EQ(d.writes, 0);  // paused earlier in the same pass
  Frame();
  EXPECT_FLOAT_EQ(c.value, 1.0f / 30);
  EXPECT_EQ(b.writes, 0);
  EXPECT_EQ(d.writes, 0);

  // Paused by its own update in its last pass, a tween completes only once it plays again.
  Prop e;
  int completions = 0;
  bool pausedOnce = false;
  FloatTo(e, 1, 1.0f / 30)
      .SetId("own")
      .OnUpdate([&] {
        if (!std::exchange(pausedOnce, true)) tw::Pause("own");
      })
      .OnComplete([&] { ++completions; });
  Frames(3);
  EXPECT_EQ(e.value, 1);
  EXPECT_EQ(completions, 0);
  tw::Play("own");
  Frame();
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenRules, UpdateRunsAfterEachWriteButNotDuringTheDelay) {
  Prop p;
  std::vector<float> seen;
  FloatTo(p, 3, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear).OnUpdate([&] { seen.push_back(p.value); });
  Frames(6);
  EXPECT_EQ(seen, (std::vector<float>{0, 1, 2, 3}));
}

namespace {
struct LoopCase {
  int loops;
  LoopType type;
  float atHalfOfSecondRound;
  float final;
  int64_t completionFrame;  // 0: never
};
}  // namespace

TEST_F(TweenRules, LoopsRestartOrTurnBack) {
  const LoopCase cases[] = {
      {2, LoopType::Restart, 5, 10, 60},
      {2, LoopType::Yoyo, 5, 0, 60},
      {3, LoopType::Yoyo, 5, 10, 90},
      {-1, LoopType::Restart, 5, 0, 0},
      {0, LoopType::Restart, 10, 10, 30},  // 0 rounds plays once
  };
  for (const auto& c : cases) {
    SetUp();
    Prop p;
    int completions = 0;
    FloatTo(p, 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    Frames(45);
    EXPECT_FLOAT_EQ(p.value, c.atHalfOfSecondRound) << c.loops;
    if (c.completionFrame == 0) {
      Frames(3000);
      EXPECT_EQ(completions, 0);
      EXPECT_EQ(TweenManager::Instance().ActiveCount(), 1);
      continue;
    }
    while (frame() < c.completionFrame) Frame();
    EXPECT_EQ(p.value, c.final) << c.loops;
    EXPECT_EQ(completions, 1) << c.loops;
  }
}

TEST_F(TweenRules, LongYoyoBobStaysInRange) {
  Prop y{10};
  FloatTo(y, 10.5f, 5).SetEase(Ease::Linear).SetLoops(999, LoopType::Yoyo);
  Frames(30 * 60 * 3);  // three minutes
  EXPECT_GE(y.value, 10);
  EXPECT_LE(y.value, 10.5f);
  Frame(3000 * 60 * 100);  // one very long frame runs past the end
  EXPECT_EQ(y.value, 10.5f);  // 999 rounds end forward
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenRules, EveryValueKindBlendsAndEndsExactly) {
  Vector2 v2{0, 0};
  Vector3 v3{1, 1, 1};
  Color col{0, 0, 0, 0};
  Rect rect{0, 0, 1, 1};
  const Vector2 e2{0.3f, -0.7f};
  const Vector3 e3{0.1f, 0.2f, 0.3f};
  const Color ec{0.1f, 0.7f, 0.3f, 1};
  const Rect er{0.628f, 0, 1, 1};
  tw::Value<Vector2>([&] { return v2; }, [&](Vector2 v) { v2 = v; }, e2, 1).SetEase(Ease::Linear);
  tw::Value<Vector3>([&] { return v3; }, [&](Vector3 v) { v3 = v; }, e3, 1).SetEase(Ease::InOutCubic);
  tw::Value<Color>([&] { return col; }, [&](Color c) { col = c; }, ec, 1).SetEase(Ease::Linear);
  tw::Value<Rect>([&] { return rect; }, [&](Rect r) { rect = r; }, er, 1).SetEase(Ease::Linear);
  Frames(15);
  EXPECT_FLOAT_EQ(v2.x, 0.15f);
  EXPECT_FLOAT_EQ(v3.z, 0.65f);
  EXPECT_FLOAT_EQ(col.g, 0.35f);
  EXPECT_FLOAT_EQ(rect.x, 0.314f);
  Frames(15);
  EXPECT_EQ(v2, e2);
  EXPECT_EQ(v3, e3);
  EXPECT_EQ(col, ec);
  EXPECT_EQ(rect, er);
}

TEST_F(TweenRules, HandleStateAcrossTheLife) {
  Tween none;
  none.SetDelay(1).SetEase(Ease::Linear).OnComplete([] {}).Kill();
  none.Pause();
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(none.IsPlaying());
  EXPECT_EQ(none.Elapsed(), 0);

  Prop p;
  Tween t = FloatTo(p, 1, 1).SetDelay(0.5f);
  EXPECT_TRUE(t.IsPlaying());
  Frames(21);
  EXPECT_NEAR(t.Elapsed(), 0.2f, 1e-6f);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  Frames(10);
  EXPECT_NEAR(t.Elapsed(), 0.2f, 1e-6f);
  t.Play();
  Frames(30);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(p.value, 1);
}

TEST_F(TweenRules, TimeScaleZeroHoldsTweens) {
  Prop p;
  int completions = 0;
  FloatTo(p, 1, 0.5f).OnComplete([&] { ++completions; });
  for (int i = 0; i < 30; ++i) Frame(0);
  EXPECT_EQ(p.value, 0);
  EXPECT_EQ(completions, 0);
  Frames(15);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenRules, ResetFromACallbackDuringThePassIsSafe) {
  Prop a, b;
  Tween second;
  FloatTo(a, 1, 1.0f / 30).OnComplete([&] { TweenManager::Instance().Reset(); });
  second = FloatTo(b, 1, 1);
  Frame();
  EXPECT_EQ(b.writes, 0);
  EXPECT_FALSE(second.IsActive());
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
  Frames(3);

  // And from a completion run by a kill outside the pass.
  Prop c;
  Tween t = FloatTo(c, 1, 1).OnComplete([] { TweenManager::Instance().Reset(); });
  t.Kill(true);
  EXPECT_EQ(c.value, 1);
  EXPECT_FALSE(t.IsActive());
}
