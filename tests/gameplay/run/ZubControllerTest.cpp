/*
 * Runs whole programs, written as letters, on the character and compares what comes out: the end
 * state, the recorded moves, the final position, the published indices and the log lines. A test
 * first loads a small text map or a real stage, then builds the main program and advances
 * simulated time, either until the run ends or by a fixed number of seconds where the moment of a
 * press, pause or reset matters. Button programs are booked beside the main one and take over
 * between its pieces, and many of the tests pin that hand-over. A run in progress has to be
 * dropped by a reset before another build is accepted.
 */
#include <functional>
#include <string>
#include <vector>

#include "StageRun.h"
#include "engine/physics/Collision.h"
#include "gameplay/JumpCube.h"

namespace {

using Stage = GameViewUtil::Stage;
using State = GameViewUtil::GameState;
using Star = GameViewUtil::ZubzubStarAction;
using Moves = std::vector<Star>;

// The base class supplies the character, the engine and the map helpers; this layer adds the
// recording of indices and the counting of completions. In a program R, L, U and D give
// directions, and brackets enclose a loop body.
class ZubControllerTest : public StageRun {
 protected:
  // Every value each published index took, in order.
  void WatchIndices() {
    // Only the lists are emptied. Earlier subscriptions last as long as the character's lifetime,
    // so a second call within one test would record later values twice.
    mainIndices.clear();
    buttonIndices.clear();
    zub->SeqForUI_Main.SubscribeChanges([this](int v) { mainIndices.push_back(v); }).AddTo(zub->lifetime());
    zub->SeqForUI_Button.SubscribeChanges([this](int v) { buttonIndices.push_back(v); }).AddTo(zub->lifetime());
  }
  // Books a button program and counts its completions.
  void Press(const char* name, const char* letters, int* done = nullptr) {
    // The callback keeps the bare pointer, so the counter must live as long as the program can
    // still complete. Null means the test has no interest in completion.
    zub->ButtonActions(P(letters), [done] { if (done) ++*done; }, name);
  }
  // Position 0 is a program's first piece, and -1 means that no piece is current. Subscribing
  // delivers no starting value, so an untouched list stays empty.
  std::vector<int> mainIndices, buttonIndices;
};

struct Walkabout {
  const char* what;
  // Two characters per cell, its kind and its height level, with a blank between cells. Rows must
  // be equally long, as the width is taken from the first.
  std::vector<std::string> rows;
  const char* program;
  State end;
  // Holds actions that were carried out. A blocked one leaves no entry, and a fall of several
  // levels leaves a single one.
  Moves moves;
  // Column in x, height level in y and row in z, counted from the north-west corner; the loop
  // below turns it into a world position.
  Vector3 endCell;
};

// Small maps, the character facing east from the left end (entry1), one behaviour each.
TEST_F(ZubControllerTest, MovesOnFixtureMaps) {
  // The jump cases fix how a jump tile differs from plain ground. From J0 an R passes over a river
  // or gap and lands two cells on, provided the landing is not higher: in E0 J0 R0 N0 G0 the
  // second R goes from column 1 to column 3. A neighbour one level up is jumped onto instead,
  // while a flat neighbour is not walked to even when the far cell is empty. From plain ground a
  // step up blocks, but a drop is taken as one fall.
  const Walkabout kCases[] = {
      {"level walk to the goal", {"E0 N0 G0"}, "R R", State::SUCCESS_1, {Star::MOVE_RIGHT, Star::MOVE_RIGHT}, {2, 0, 0}},
      {"tree ahead", {"E0 T0 G0"}, "R", State::FAIL, {}, {0, 0, 0}},
      {"stone ahead", {"E0 S0 G0"}, "R", State::FAIL, {}, {0, 0, 0}},
      {"pipe ahead", {"E0 P0 G0"}, "R", State::FAIL, {}, {0, 0, 0}},
      {"river ahead", {"E0 R0 G0"}, "R", State::FAIL, {}, {0, 0, 0}},
      {"raised river ahead", {"E0 R1 G0"}, "R", State::FAIL, {}, {0, 0, 0}},
      {"empty cell ahead", {"E0 -0 G0"}, "R", State::FAIL, {}, {0, 0, 0}},
      {"stage edge", {"G0 N0 E0"}, "R", State::FAIL, {}, {2, 0, 0}},
      {"a step up without a jump tile", {"E0 N1 G1"}, "R R", State::FAIL, {}, {0, 0, 0}},
      {"a blocked walk is skipped", {"E0 N0 G0", "T0 N0 N0"}, "D R R", State::SUCCESS_1,
       {Star::MOVE_RIGHT, Star::MOVE_RIGHT}, {2, 0, 0}},
      {"fall of two levels", {"E2 N0 G0"}, "R R", State::SUCCESS_1, {Star::JUMP_DWON, Star::MOVE_RIGHT}, {2, 0, 0}},
      {"fall onto the goal", {"E3 G0"}, "R", State::SUCCESS_1, {Star::JUMP_DWON}, {1, 0, 0}},
      {"jump over a river", {"E0 J0 R0 N0 G0"}, "R R R", State::SUCCESS_1,
       {Star::MOVE_RIGHT, Star::JUMP_FORWARD, Star::MOVE_RIGHT}, {4, 0, 0}},
      {"jump over a gap, landing lower", {"E1 J1 -0 N0 G0"}, "R R R", State::SUCCESS_1,
       {Star::MOVE_RIGHT, Star::JUMP_FORWARD, Star::MOVE_RIGHT}, {4, 0, 0}},
      {"jump up one level", {"E0 J0 N1 G1"}, "R R R", State::SUCCESS_1,
       {Star::MOVE_RIGHT, Star::JUMP_UP, Star::MOVE_RIGHT}, {3, 1, 0}},
      {"no jump over a tree", {"E0 J0 T0 N0 G0"}, "R R", State::FAIL, {Star::MOVE_RIGHT}, {1, 0, 0}},
      {"no jump onto a higher far cell", {"E0 J0 R0 N1 G1"}, "R R", State::FAIL, {Star::MOVE_RIGHT}, {1, 0, 0}},
      {"no plain walk from a jump tile", {"E0 J0 N0 -0 G0"}, "R R", State::FAIL, {Star::MOVE_RIGHT}, {1, 0, 0}},
      {"jump onto the goal", {"E0 J0 R0 G0"}, "R R", State::SUCCESS_1, {Star::MOVE_RIGHT, Star::JUMP_FORWARD}, {3, 0, 0}},
  };
  for (const Walkabout& c : kCases) {
    SCOPED_TRACE(c.what);
    SetMap(MapText(c.rows));
    EXPECT_EQ(Play(c.program), c.end);
    Settle();
    EXPECT_EQ(zub->zubzubStarActions, c.moves);
    // "E0 N0 G0" has 8 characters, and (8 + 1) / 3 gives 3 columns; the added 1 stands for the
    // blank missing after the last cell.
    const int cols = static_cast<int>(c.rows[0].size() + 1) / 3;
    // Cells are 2 units apart and the map is centred on the origin: of three columns, column 2
    // lies at 2 * 2 + 1 - 3 = 2 and column 0 at -2. Rows run against z, so of two rows, row 0 is
    // at 1 and row 1 at -1.
    const float x = 2 * c.endCell.x + 1 - static_cast<float>(cols);
    const float z = static_cast<float>(c.rows.size()) - 1 - 2 * c.endCell.z;
    ExpectNear(Where(), {x, c.endCell.y, z});
    EXPECT_TRUE(LogSink::Contains(c.end == State::FAIL ? "失敗" : "成功"));
    // Without this, a success or failure line from an earlier case could satisfy the check of a
    // later one.
    LogSink::Clear();
  }
}

// The flag is read inside the listener because the order is the point: whoever reacts to SUCCESS_1
// can tell a jump goal from a walked one only if the flag is already set by then.
TEST_F(ZubControllerTest, AJumpGoalSetsItsFlagBeforeTheStateIsHeard) {
  SetMap(MapText({"E0 J0 R0 G0"}));
  bool flagSeen = false;
  zub->Status.SubscribeChanges([&](State s) {
    if (s == State::SUCCESS_1) flagSeen = zub->IsJumpGoal;
  }).AddTo(zub->lifetime());
  EXPECT_EQ(Play("R R"), State::SUCCESS_1);
  EXPECT_TRUE(flagSeen);
  EXPECT_TRUE(zub->HatMat->shader() == "Unlit" && zub->BodyMat->shader() == "Unlit");
  zub->Reset();
  EXPECT_TRUE(zub->HatMat->shader() == "Shadow" && zub->BodyMat->shader() == "Shadow");
}

// The body runs three rounds, two walks and one that meets the tree. The loop is then left without
// failing the run, so D still starts from column 2, right above the goal.
TEST_F(ZubControllerTest, ALoopRepeatsUntilBlockedThenLeavesTheBoardAndGoesOn) {
  // Right along the top row to the tree, then down onto the goal.
  SetMap(MapText({"E0 N0 N0 T0", "-0 -0 G0 -0"}));
  WatchIndices();
  zub->Build(P("[ R ] D"));
  engine_.RunUntil([&] { return zub->inLoopState; }, 10);
  EXPECT_TRUE(zub->GetIsSkate());
  const bool ended = engine_.RunUntil([&] { return Ended(); }, 60);
  ASSERT_TRUE(ended);
  EXPECT_EQ(zub->Status.Value(), State::SUCCESS_1);
  EXPECT_EQ(zub->zubzubStarActions, (Moves{Star::MOVE_RIGHT, Star::MOVE_RIGHT, Star::MOVE_DOWN}));
  EXPECT_EQ(LogSink::Count("行動不可アニメーション"), 1) << "five quiet re-checks, one bump";
  EXPECT_FALSE(zub->GetIsSkate());
  // The loop start, its body each round, the loop end, then the piece after the loop.
  EXPECT_EQ(mainIndices, (std::vector<int>{0, 1, 2, 1, 2, 1, 2, 3}));
  EXPECT_TRUE(buttonIndices.empty());
}

TEST_F(ZubControllerTest, ALoopOnARealStageFallsDownTheStairsAndFindsTheGoal) {
  SetStage(Stage::IF_6);
  // One R inside the loop accounts for all four falls. Only when it is blocked do the four letters
  // after the loop get their turn.
  EXPECT_EQ(Play("[ R ] D R R U"), State::SUCCESS_1);
  EXPECT_EQ(zub->zubzubStarActions, (Moves{Star::JUMP_DWON, Star::JUMP_DWON, Star::JUMP_DWON, Star::JUMP_DWON,
                                            Star::MOVE_DOWN, Star::MOVE_RIGHT, Star::MOVE_RIGHT, Star::MOVE_UP}));
}

struct RealRun {
  Stage stage;
  const char* program;
  State end;
  Moves moves;
};

TEST_F(ZubControllerTest, RealStagesRecordTheMovesForTheStarRules) {
  // A move stays recorded even if the run then fails, as with L on SEQUENCE_1. On SEQUENCE_6 the R
  // is blocked, so the list opens with the left move. A letter gives only the direction; the tiles
  // decide between walking and jumping, as the nine letters on JUMP_2 show.
  const RealRun kCases[] = {
      {Stage::SEQUENCE_1, "R", State::SUCCESS_1, {Star::MOVE_RIGHT}},
      {Stage::SEQUENCE_1, "L", State::FAIL, {Star::MOVE_LEFT}},
      {Stage::LOOP_1, "[ R ]", State::SUCCESS_1, {Star::MOVE_RIGHT, Star::MOVE_RIGHT, Star::MOVE_RIGHT, Star::MOVE_RIGHT}},
      {Stage::JUMP_1, "D R D", State::SUCCESS_1, {Star::MOVE_DOWN, Star::JUMP_FORWARD, Star::MOVE_DOWN}},
      {Stage::JUMP_2, "R R R U U U L L L", State::SUCCESS_1,
       {Star::MOVE_RIGHT, Star::JUMP_FORWARD, Star::JUMP_UP, Star::JUMP_FORWARD, Star::JUMP_UP, Star::MOVE_UP,
        Star::JUMP_FORWARD, Star::MOVE_LEFT, Star::MOVE_LEFT}},
      {Stage::SEQUENCE_6, "R L U", State::SUCCESS_1, {Star::MOVE_LEFT, Star::MOVE_UP}},
  };
  for (const RealRun& c : kCases) {
    SCOPED_TRACE(std::string(EnumCommon::Name(c.stage)) + " " + c.program);
    SetStage(c.stage);
    EXPECT_EQ(Play(c.program), c.end);
    EXPECT_EQ(zub->zubzubStarActions, c.moves);
  }
}

TEST_F(ZubControllerTest, ANorthFacingStartWalksOffWithoutATurn) {
  SetStage(Stage::MIXED_4);
  const Vector3 start = Where();
  zub->Build(P("U"));
  // The opening look lasts 3.25 s; a walk with no turn first is under way 0.2 s later.
  engine_.RunFor(3.5f);
  EXPECT_GT(Where().z, start.z + 0.1f);

  // Loading the stage again puts the character back at its start and heading, so that U and D are
  // compared from the same position.
  SetStage(Stage::MIXED_4);
  zub->Build(P("D"));
  engine_.RunFor(3.5f);
  // At the moment when U was already walking, D is still busy with its half turn, hence the
  // unchanged position. One more second is enough to finish the turn.
  ExpectNear(Where(), start, "turning first");
  engine_.RunFor(1);
  EXPECT_NEAR(zubObject->transform()->forward().z, -1, 1e-3);
}

TEST_F(ZubControllerTest, BumpingAStoneTouchesItsTile) {
  // A stand-in for the stone tile's own behaviour: it notes the character's touches.
  struct Touches : Component {
    int count = 0;
    void OnCollisionEnter(const Collision& c) override {
      // The tag keeps other bodies from being counted, and a collision without an object is passed
      // over.
      if (c.gameObject && c.gameObject->CompareTag("Game_Player")) ++count;
    }
  };
  // Facing the stone from the start, so that no turn sweeps the character's corners past it.
  SetMap(MapText({"N0 E0 N0", "N0 S0 N0"}, "entry2"));
  Touches* stone = nullptr;
  // The group can also hold pooled stones that are switched off. The map has a single S cell, so
  // one active object is expected here.
  for (const auto& o : editor->Stone__->objects)
    if (o->activeSelf()) stone = o->AddComponent<Touches>();
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(Play("D"), State::FAIL);
  EXPECT_EQ(stone->count, 1);
  SetMap(MapText({"N0 E0 N0", "N0 S0 N0"}, "entry2"));
  EXPECT_EQ(stone->count, 1) << "taken again from its pool, the stone is the same tile";
  EXPECT_EQ(Play("D"), State::FAIL);
  EXPECT_EQ(stone->count, 2);
}

// A is booked during the opening look, before the first main action is chosen, so it goes first.
// Its one step reaches the goal, and R R is not carried out.
TEST_F(ZubControllerTest, AButtonProgramCutsInAtAPieceBoundary) {
  // A 3 x 3 field, the character in the middle facing south, the goal below it.
  SetMap(MapText({"N0 N0 N0", "N0 E0 N0", "N0 G0 N0"}, "entry2"));
  int doneA = 0;
  zub->Build(P("R R"));
  Press("A", "D", &doneA);
  EXPECT_TRUE(zub->IsButtonAPressed);
  EXPECT_TRUE(LogSink::Contains("ボタンアクションを受け付けました"));
  engine_.RunUntil([&] { return Ended(); }, 30);
  EXPECT_EQ(zub->Status.Value(), State::SUCCESS_1);
  EXPECT_EQ(zub->zubzubStarActions, (Moves{Star::MOVE_DOWN}));
  Settle();
  EXPECT_EQ(doneA, 1) << "the program that reached the goal still completes";
  EXPECT_FALSE(zub->CheckMainSequence());

  // Pressed while the main program's next action is a walk: that walk first.
  SetMap(MapText({"N0 N0 N0", "N0 E0 N0", "N0 G0 N0"}, "entry2"));
  WatchIndices();
  zub->Build(P("R"));
  // Waiting for the first index places the press just after the main walk was chosen. R leads to
  // column 2 and D from there to the bottom right corner, beside the goal in column 1, hence the
  // FAIL.
  engine_.RunUntil([&] { return !mainIndices.empty(); }, 10);
  Press("A", "D", &doneA);
  EXPECT_EQ(RunToEnd(30), State::FAIL);
  EXPECT_EQ(zub->zubzubStarActions, (Moves{Star::MOVE_RIGHT, Star::MOVE_DOWN}));
  EXPECT_EQ(buttonIndices, (std::vector<int>{0, -1}));
}

TEST_F(ZubControllerTest, AButtonProgramInsideTheMainLoopThenTheMainLoopGoesOn) {
  // IF_1: the main loop walks right along the bottom row; A, pressed on the third cell, steps up a row.
  const Moves rights3{Star::MOVE_RIGHT, Star::MOVE_RIGHT, Star::MOVE_RIGHT};
  struct Case {
    const char* a;
    State end;
    // Moves from the button program on; the three walks before it are common to both cases and are
    // put in front below.
    Moves after;
  };
  // Both cases end with five walks to the right and differ only in the row: the goal lies one row
  // up, and two rows up misses it.
  const Case cases[] = {
      // One step up, then the main loop runs on along the upper row to the goal.
      {"U", State::SUCCESS_1, {Star::MOVE_UP, Star::MOVE_RIGHT, Star::MOVE_RIGHT, Star::MOVE_RIGHT, Star::MOVE_RIGHT,
                               Star::MOVE_RIGHT}},
      // The button's own loop walks up until blocked and is left; then the main loop restarts, going right.
      {"[ U ]", State::FAIL, {Star::MOVE_UP, Star::MOVE_UP, Star::MOVE_RIGHT, Star::MOVE_RIGHT, Star::MOVE_RIGHT,
                              Star::MOVE_RIGHT, Star::MOVE_RIGHT}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    SetStage(Stage::IF_1);
    int doneA = 0;
    zub->Build(P("[ R ]"));
    // Exactly three walks are expected before the button's moves, so the press has to land while
    // the third is under way. A change to the length of the opening look or of a walk would call
    // for another value here.
    engine_.RunFor(9);
    Press("A", c.a, &doneA);
    EXPECT_EQ(RunToEnd(60), c.end);
    Moves expected = rights3;
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(zub->zubzubStarActions, expected);
    Settle();
    EXPECT_EQ(doneA, 1);
  }
}

TEST_F(ZubControllerTest, AThirdPressIsRefusedAndOnlyTheLastWaitingProgramIsHeard) {
  SetMap(MapText({"N0 N0 N0", "N0 E0 N0", "N0 N0 N0"}, "entry2"));
  int doneFirst = 0, doneSecond = 0, doneThird = 0;
  // An empty program still starts a run: the character stands and waits for buttons, and the state
  // remains PLAYING.
  zub->Build({});
  EXPECT_TRUE(LogSink::Contains("コマンドがセットされてません: 失敗しないモード"));
  Press("A", "L", &doneFirst);
  Press("B", "R", &doneSecond);
  Press("A", "U", &doneThird);
  EXPECT_TRUE(LogSink::Contains("ボタンアクションは2つ以上予約できません"));
  EXPECT_EQ(zub->isButtonBooking, 2);
  engine_.RunFor(30);
  EXPECT_EQ(zub->Status.Value(), State::PLAYING) << "an empty main program never fails";
  EXPECT_EQ(zub->zubzubStarActions, (Moves{Star::MOVE_LEFT, Star::MOVE_RIGHT}));
  // Both accepted programs run, as the moves show, yet only the later booking's completion is
  // called. A caller cannot count on hearing of each program when two are waiting.
  EXPECT_EQ(doneFirst, 0);
  EXPECT_EQ(doneSecond, 1);
  EXPECT_EQ(doneThird, 0);
  EXPECT_EQ(zub->SeqForUI_Main.Value(), -1);
}

TEST_F(ZubControllerTest, EachButtonProgramPublishesItsOwnNameWhenItStarts) {
  SetMap(MapText({"N0 N0 N0", "N0 E0 N0", "N0 N0 N0"}, "entry2"));
  std::vector<std::string> namesAtStart;
  zub->SeqForUI_Button.SubscribeChanges([&](int v) {
    // Reading the name at index 0 requires it to be published before the index. In the other order
    // B's start would still show the earlier name.
    if (v == 0) namesAtStart.push_back(zub->ButtonNameForUI.Value());
  }).AddTo(zub->lifetime());
  zub->Build({});
  Press("A", "L");
  Press("B", "R");
  engine_.RunFor(20);
  EXPECT_EQ(namesAtStart, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(zub->ButtonNameForUI.Value(), "");
}

TEST_F(ZubControllerTest, AButtonProgramWithoutActionsEndsAtOnce) {
  SetMap(MapText({"N0 N0 N0", "N0 E0 N0", "N0 N0 N0"}, "entry2"));
  int doneHeart = 0, doneB = 0;
  zub->Build({});
  // This code yields no action to carry out. The program must still complete and give its booking
  // back, or the place would stay taken for later presses.
  zub->ButtonActions({GameViewUtil::Vexbit::HEART_KELMO}, [&] { ++doneHeart; }, "A");
  engine_.RunFor(6);
  EXPECT_EQ(doneHeart, 1);
  EXPECT_EQ(zub->isButtonBooking, 0);
  Press("B", "R", &doneB);
  engine_.RunFor(6);
  EXPECT_EQ(doneB, 1);
  EXPECT_EQ(zub->zubzubStarActions, (Moves{Star::MOVE_RIGHT}));
  // Completion does not clear the pressed flags; they last beyond the programs they belong to.
  EXPECT_TRUE(zub->IsButtonAPressed && zub->IsButtonBPressed);
}

TEST_F(ZubControllerTest, BuildKeepsThePressesOfBookingsItWillRun) {
  SetMap(MapText({"N0 N0 N0", "N0 E0 N0", "N0 G0 N0"}, "entry2"));
  // Booked before any build. B's step onto the goal then comes ahead of the main R, which is why
  // only the downward move is recorded.
  Press("B", "D");
  zub->Build(P("R"));
  EXPECT_TRUE(zub->IsButtonBPressed);
  EXPECT_FALSE(zub->IsButtonAPressed);
  EXPECT_EQ(RunToEnd(), State::SUCCESS_1);
  EXPECT_EQ(zub->zubzubStarActions, (Moves{Star::MOVE_DOWN}));
  zub->Reset();
  EXPECT_FALSE(zub->IsButtonBPressed);
  zub->Build(P("R"));
  EXPECT_FALSE(zub->IsButtonBPressed) << "a reset drops the bookings";
}

TEST_F(ZubControllerTest, APressDuringTheLastWaitIsNotRun) {
  SetMap(MapText({"E0 T0 N0", "N0 G0 N0"}));
  int done = 0;
  zub->Build(P("R"));
  // The blocked walk's bump ends about 4.3 s in; the closing 1.5 s wait follows.
  engine_.RunFor(5.0f);
  ASSERT_EQ(zub->Status.Value(), State::PLAYING);
  // At 5.0 s the press falls between the end of the bump at 4.3 s and the end of the wait at about
  // 5.8 s. The state is still PLAYING, so that alone does not mean a press will be run.
  Press("A", "D", &done);
  EXPECT_EQ(RunToEnd(5), State::FAIL);
  Settle();
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(zub->zubzubStarActions.empty());
}

TEST_F(ZubControllerTest, ARescueDuringTheReChecksRunsTheButtonAndKeepsTheLoop) {
  // Blocked by the tree in the loop; B turns the character down, then the loop carries on along the lower row.
  SetMap(MapText({"E0 N0 T0 N0", "-0 N0 N0 G0"}));
  int done = 0;
  zub->Build(P("[ R ]"));
  // A count above 0 means the loop is blocked but not yet left, the window this test needs. D then
  // leads from column 1 of the upper row to the lower one, and two more rounds reach the goal in
  // column 3.
  const bool blocked = engine_.RunUntil([&] { return zub->loopWaitingCount > 0; }, 30);
  ASSERT_TRUE(blocked);
  Press("B", "D", &done);
  EXPECT_EQ(RunToEnd(60), State::SUCCESS_1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(zub->zubzubStarActions, (Moves{Star::MOVE_RIGHT, Star::MOVE_DOWN, Star::MOVE_RIGHT, Star::MOVE_RIGHT}));
}

TEST_F(ZubControllerTest, PauseHoldsTheRunWhereItIs) {
  SetMap(MapText({"E0 N0 N0 G0"}));
  zub->Build(P("R R R"));
  // This is 0.75 s past the opening look, so the pause catches the character in the middle of a
  // walk, not between two.
  engine_.RunFor(4);
  zub->SetIsPause(true);
  const Vector3 held = Where();
  const float t0 = Now();
  engine_.RunFor(10);
  ExpectNear(Where(), held);
  EXPECT_EQ(zub->Status.Value(), State::PLAYING);
  zub->SetIsPause(false);
  engine_.RunUntil([&] { return Ended(); }, 20);
  EXPECT_EQ(zub->Status.Value(), State::SUCCESS_1);
  // Unpaused this run takes 3.25 s + 3 walks; the pause adds its 10 s.
  EXPECT_GT(Now() - t0, 10.0f);
}

TEST_F(ZubControllerTest, ASecondBuildIsIgnoredAndAResetStartsOver) {
  SetMap(MapText({"E0 N0 G0"}));
  int calls = 0;
  zub->Status.SubscribeChanges([&](State) { ++calls; }).AddTo(zub->lifetime());
  zub->Build(P("R R"));
  zub->Build(P("L"));
  EXPECT_TRUE(LogSink::Contains("アクション実行中です。リセットしてください。"));
  engine_.RunFor(5);
  zub->Reset();
  EXPECT_EQ(zub->Status.Value(), State::WAITING);
  EXPECT_EQ(zub->SeqForUI_Main.Value(), -1);
  ExpectNear(Where(), zub->StartPos);
  // Read after the reset, so that its own change to WAITING is already counted. The 10 s that
  // follow are longer than the rest of the dropped run would have taken.
  const int seen = calls;
  engine_.RunFor(10);
  EXPECT_EQ(calls, seen) << "nothing of the old run arrives after a reset";
  EXPECT_TRUE(zub->zubzubStarActions.empty());
  EXPECT_EQ(Play("R R"), State::SUCCESS_1);
}

}  // namespace
