/*
 * Checks how a sequence places tweens, waits and callbacks on one timeline and plays them by
 * frames, thirty to the second. Marks log a name with the frame it fired on, so "a@15" means half
 * a second in. The tests go from placing steps through large frame jumps, loops and nesting to
 * killed sequences, dead targets and refused building calls. A sequence is built in full before
 * its first frame, because steps added after that are refused.
 */
#include "TweenFixture.h"

using Sequences = TweenFixture;

TEST_F(Sequences, StepsArePlacedByAppendJoinInsertIntervalAndCallback) {
  Prop a, b, c, d;
  Sequence s = tw::Sequence();
  // Join starts b together with a at 0, and the interval moves the end from 0.5 to 0.8 s, where cb
  // fires. Insert puts c at 0.1 s without moving the end, so d runs from 0.8 to 1.3 s, which is
  // frame 39.
  s.Append(FloatTo(a, 1, 0.5f).OnComplete(Mark("a")))
      .Join(FloatTo(b, 1, 0.2f).OnComplete(Mark("b")))
      .AppendInterval(0.3f)
      .AppendCallback(Mark("cb"))
      .Insert(0.1f, FloatTo(c, 1, 0.1f).OnComplete(Mark("c")))
      .Append(FloatTo(d, 10, 0.5f).SetEase(Ease::Linear).OnComplete(Mark("d")));
  s.OnComplete(Mark("seq"));
  Frames(2);
  EXPECT_EQ(c.writes, 0);  // inserted at 0.1 s: not reached yet
  Frames(18);
  EXPECT_EQ(d.writes, 0);
  d.value = 4;  // d reads its start when the playhead reaches it at 0.8 s
  Frames(19);
  EXPECT_EQ(events, (std::vector<std::string>{"b@6", "c@6", "a@15", "cb@24", "d@39", "seq@39"}));
  EXPECT_EQ(d.value, 10);
  EXPECT_EQ(a.value, 1);
}

TEST_F(Sequences, JoinedStepsRunAlongsideTheStepAddedLast) {
  // The shape of a smoke puff: grow while sliding, then shrink while rising.
  Prop scale, x, y;
  Sequence s = tw::Sequence();
  s.Append(FloatTo(scale, 80, 0.5f).OnComplete(Mark("grow")))
      .Join(FloatTo(x, 1, 0.15f).OnComplete(Mark("slide")))
      .Append(FloatTo(scale, 0, 0.25f).OnComplete(Mark("shrink")))
      .Join(FloatTo(y, 0.75f, 0.25f).OnComplete(Mark("rise")));
  // Ends that fall between frames fire on the next one: 0.15 s is 4.5 frames, so slide ends on 5,
  // and 0.75 s is 22.5, so shrink and rise end on 23.
  Frames(30);
  EXPECT_EQ(events, (std::vector<std::string>{"slide@5", "grow@15", "shrink@23", "rise@23"}));
  EXPECT_EQ(scale.value, 0);
  EXPECT_EQ(y.value, 0.75f);
}

TEST_F(Sequences, EmptySequencesAreWaitsAndNothingRunsInTheCreatingCall) {
  tw::Sequence().SetDelay(2).OnComplete(Mark("wait"));
  tw::Sequence().AppendCallback(Mark("now")).OnComplete(Mark("empty"));
  EXPECT_TRUE(events.empty());
  // A tick without a new frame must not start the sequences made in this frame.
  TweenManager::Instance().Tick();  // same frame
  EXPECT_TRUE(events.empty());
  Frames(60);
  EXPECT_EQ(events, (std::vector<std::string>{"now@1", "empty@1", "wait@60"}));
}

TEST_F(Sequences, ZeroLengthStepWritesWhenReachedNotWhenMade) {
  Prop p{5};
  Sequence s = tw::Sequence();
  s.AppendInterval(0.5f).Append(FloatTo(p, 1, 0));
  EXPECT_EQ(p.value, 5);
  Frames(14);
  EXPECT_EQ(p.value, 5);
  Frame();
  EXPECT_EQ(p.value, 1);
}

TEST_F(Sequences, AOneFrameJumpOverEverythingFiresEachCallbackOnceInOrder) {
  Prop a, b;
  tw::Sequence()
      .AppendCallback(Mark("start"))
      .Append(FloatTo(a, 3, 1).OnComplete(Mark("a")))
      .AppendCallback(Mark("mid"))
      .Append(FloatTo(b, 7, 1).OnComplete(Mark("b")))
      .AppendCallback(Mark("end"))
      .OnComplete(Mark("seq"));
  // This one frame lasts ten seconds against two seconds of steps. The frames after it show that
  // nothing fires a second time.
  Frame(3000 * 10);
  Frames(5);
  EXPECT_EQ(events, (std::vector<std::string>{"start@1", "a@1", "mid@1", "b@1", "end@1", "seq@1"}));
  EXPECT_EQ(a.value, 3);
  EXPECT_EQ(b.value, 7);
}

TEST_F(Sequences, RestartLoopsReplayFromTheStartValues) {
  Prop p{2};
  int rounds = 0;
  tw::Sequence()
      .Append(FloatTo(p, 10, 1).SetEase(Ease::Linear))
      .InsertCallback(0.5f, [&] { ++rounds; })
      .SetLoops(3, LoopType::Restart)
      .OnComplete(Mark("seq"));
  // 45 frames are 1.5 rounds: p is halfway from 2 to 10, and the callback at 0.5 s has been passed
  // twice.
  Frames(45);
  EXPECT_FLOAT_EQ(p.value, 6);  // halfway through the second round, from the same start
  EXPECT_EQ(rounds, 2);
  Frames(45);
  EXPECT_EQ(rounds, 3);
  EXPECT_EQ(p.value, 10);
  EXPECT_EQ(events, (std::vector<std::string>{"seq@90"}));
}

TEST_F(Sequences, YoyoLoopsPlayTheStepsBackwards) {
  Prop p{0}, q{0};
  std::vector<float> atCallback;
  tw::Sequence()
      .Append(FloatTo(p, 10, 1).SetEase(Ease::Linear))
      .AppendCallback([&] { atCallback.push_back(p.value); })
      .Append(FloatTo(q, 4, 1).SetDelay(0.5f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete(Mark("seq"));
  Frames(75);  // at the turn
  EXPECT_EQ(q.value, 4);
  Frames(15);
  EXPECT_FLOAT_EQ(q.value, 2);
  Frames(15);  // back inside q's delay: q is at its start again
  EXPECT_EQ(q.value, 0);
  EXPECT_EQ(p.value, 10);
  Frames(15);
  EXPECT_EQ(p.value, 10);
  Frames(15);
  EXPECT_FLOAT_EQ(p.value, 5);
  Frames(15);
  EXPECT_EQ(p.value, 0);
  EXPECT_EQ(atCallback, (std::vector<float>{10, 10}));  // passed going out and coming back
  EXPECT_EQ(events, (std::vector<std::string>{"seq@150"}));
}

TEST_F(Sequences, EndlessLoopsRunUntilKilledAndSurviveHugeFrames) {
  int rounds = 0;
  Sequence s = tw::Sequence();
  s.AppendInterval(0.1f).AppendCallback([&] { ++rounds; }).SetLoops(-1);
  Frames(30);
  EXPECT_EQ(rounds, 10);
  // A round lasts 0.1 s, so the minute crosses 600 rounds and each must still make its call.
  Frame(3000 * 60);  // a minute in one frame: at most one call per round crossed
  EXPECT_EQ(rounds, 10 + 600);
  s.Kill();
  Frames(10);
  EXPECT_EQ(rounds, 610);
}

TEST_F(Sequences, NestedSequencesPlayInPlaceAndDieWithTheirParent) {
  Prop inner, other;
  Sequence in = tw::Sequence();
  in.AppendCallback(Mark("inner-start")).Append(FloatTo(inner, 1, 0.5f).OnComplete(Mark("inner-tween")));
  Sequence out = tw::Sequence();
  out.AppendInterval(0.2f).Append(in).Append(FloatTo(other, 1, 1).OnComplete(Mark("other")));
  // The inner sequence starts at 0.2 s, frame 6, and its tween ends at 0.7 s, frame 21. It stays
  // active after that for as long as its parent lives.
  Frames(21);
  EXPECT_EQ(events, (std::vector<std::string>{"inner-start@6", "inner-tween@21"}));
  EXPECT_TRUE(in.IsActive());
  const int otherWrites = other.writes;
  out.Kill();
  EXPECT_FALSE(in.IsActive());
  Frames(60);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(other.writes, otherWrites);
}

TEST_F(Sequences, ADeadStepTargetStopsThatStepOnly) {
  auto piece = std::make_shared<LifeToken>();
  Prop a, b;
  int aDone = 0;
  tw::Sequence()
      .Append(FloatTo(a, 1, 1).SetTarget(piece).OnComplete([&] { ++aDone; }))
      .Join(FloatTo(b, 1, 1))
      .OnComplete(Mark("seq"));
  Frames(10);
  // From here a is no longer written and its completion never fires, but its place on the timeline
  // remains, so the sequence still ends on frame 30.
  piece->alive = false;
  const int writes = a.writes;
  Frames(20);
  EXPECT_EQ(a.writes, writes);
  EXPECT_EQ(aDone, 0);
  EXPECT_EQ(b.value, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"seq@30"}));

  // The sequence's own target takes the whole sequence down.
  auto owner = std::make_shared<LifeToken>();
  tw::Sequence().AppendInterval(1).SetTarget(owner).OnComplete(Mark("owned"));
  Frame();
  owner->alive = false;
  Frames(40);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(Sequences, ACallbackKillingItsSequenceStopsTheRest) {
  Prop p;
  Sequence s = tw::Sequence();
  // The kill comes from inside the sequence's own tick, so that tick must check for it before it
  // goes on to the next step or the update call.
  s.AppendCallback([&] { s.Kill(); }).Append(FloatTo(p, 1, 1).OnComplete(Mark("tween")))
      .OnUpdate(Mark("update"))
      .OnComplete(Mark("seq"));
  Frames(40);
  EXPECT_EQ(p.writes, 0);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, BadBuildingIsRefusedWithAWarning) {
  Prop p, q, r;
  Sequence s = tw::Sequence();
  Tween t = FloatTo(p, 1, 1);
  s.Append(t);
  Sequence other = tw::Sequence();
  other.Append(t);  // already nested
  EXPECT_TRUE(LogSink::Contains("already in a sequence"));
  s.Append(s);  // itself
  EXPECT_TRUE(LogSink::Contains("cannot hold itself"));
  Sequence outer = tw::Sequence();
  outer.Append(s);
  // outer already holds s, so accepting this would make each contain the other and playing them
  // would never end.
  s.Append(outer);  // a loop through nesting
  EXPECT_EQ(LogSink::Count("cannot hold itself"), 2);
  Tween dead = FloatTo(q, 1, 1);
  dead.Kill();
  s.Append(dead);
  EXPECT_TRUE(LogSink::Contains("finished or killed tween"));
  s.Append(Tween());
  EXPECT_TRUE(LogSink::Contains("empty tween handle"));
  Tween running = FloatTo(r, 1, 2);
  Frame();
  // The refused tween stays independent and plays on by itself, which is why r still reaches 1
  // below.
  s.Append(running);  // too late for running, and s itself has started too
  EXPECT_TRUE(LogSink::Contains("after the sequence started"));
  Sequence fresh = tw::Sequence();
  fresh.Append(running);
  EXPECT_TRUE(LogSink::Contains("already started"));
  Frames(60);
  EXPECT_EQ(p.value, 1);
  EXPECT_EQ(r.value, 1);
  // The refused calls did no harm to what was built before them: t still played inside s, and s
  // inside outer.
  EXPECT_FALSE(outer.IsActive());
}

TEST_F(Sequences, AnEaseOnASequenceWarpsItsPlayhead) {
  Prop p;
  tw::Sequence().Append(FloatTo(p, 1, 1).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
  // Half the time gives a playhead of 0.5 * 0.5 = 0.25, and the linear step inside then reads
  // 0.25.
  Frames(15);
  EXPECT_FLOAT_EQ(p.value, 0.25f);
  Frames(15);
  EXPECT_EQ(p.value, 1);
}
