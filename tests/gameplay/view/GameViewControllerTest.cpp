/*
 * Runs programs through the complete game view and checks what its controller publishes: states,
 * star, pause flags, step numbers and camera panning. A test sets a stage, starts a program and
 * steps frames until a state or a time is reached. The fixture can record published states with
 * their game time, so that order and spacing are compared after the run. Recording has to begin
 * after the stage set-up, or a WAITING published by the reset could end up in the list.
 */
#include <string>
#include <utility>
#include <vector>

#include "GameViewRun.h"
#include "engine/log/Log.h"

namespace {

class GameViewControllerTest : public GameViewRun {
 protected:
  // Every state the game view publishes from now on, with the time it was published.
  void WatchStates() {
    // Cleared before the early return, so a second call in the same test starts a fresh list on
    // the subscription already made. Subscribing again would record each state twice.
    states.clear();
    if (watching_) return;
    watching_ = true;
    game->CurrentState.SubscribeChanges([this](State s) { states.push_back({s, Now()}); }).AddTo(game->lifetime());
  }
  std::vector<State> StatesSeen() const {
    std::vector<State> out;
    for (const auto& [s, t] : states) out.push_back(s);
    return out;
  }
  // Gives the first time the state was seen, or -1 when it was not. Two missing states would
  // differ by 0, so the lists of states are compared before times are subtracted.
  float TimeOf(State s) const {
    for (const auto& [seen, t] : states)
      if (seen == s) return t;
    return -1;
  }
  std::vector<std::pair<State, float>> states;

 private:
  // GoogleTest builds a new fixture for each test, so this starts false every time and only
  // matters to tests that call WatchStates in a loop.
  bool watching_ = false;
};

// The cases share one game view, so each also starts from what the last one left. LOOP_1 shows
// that reaching the goal is not enough for the star: four single steps succeed without it, the
// loop earns it. The loop's 6 s are 4 s on the skateboard plus the 2 s close-up.
TEST_F(GameViewControllerTest, RealStagesRunToTheirEndWithTheStar) {
  struct Case {
    Stage stage;
    const char* program;
    State end;
    bool star;
    // Seconds from the goal to SUCCESS_2: 2 s of cheering, or 4 s on the skateboard, then the 2 s close-up.
    float goalToEnd;
  } const kCases[] = {
      {Stage::SEQUENCE_1, "R", State::SUCCESS_2, true, 4},
      {Stage::SEQUENCE_1, "D", State::FAIL, false, 0},
      {Stage::SEQUENCE_2, "R D D", State::SUCCESS_2, true, 4},
      {Stage::LOOP_1, "R R R R", State::SUCCESS_2, false, 4},
      {Stage::LOOP_1, "[ R ]", State::SUCCESS_2, true, 6},
      {Stage::JUMP_1, "D R D", State::SUCCESS_2, true, 4},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(EnumCommon::Name(c.stage)) + " " + c.program);
    SetStage(c.stage);
    WatchStates();
    Play(c.program);
    // FAIL is awaited as well, so a run that ends the wrong way stops here at once and shows up in
    // the comparison of states instead of using up the time limit.
    ASSERT_TRUE(RunUntilState({State::SUCCESS_2, State::FAIL}));
    if (c.end == State::FAIL) {
      EXPECT_EQ(StatesSeen(), (std::vector<State>{State::PLAYING, State::FAIL}));
    } else {
      EXPECT_EQ(StatesSeen(), (std::vector<State>{State::PLAYING, State::SUCCESS_1, State::SUCCESS_2}));
      EXPECT_NEAR(TimeOf(State::SUCCESS_2) - TimeOf(State::SUCCESS_1), c.goalToEnd, 0.05f);
      EXPECT_EQ(zub->Status.Value(), State::SUCCESS_1) << "SUCCESS_2 belongs to the game view alone";
    }
    EXPECT_EQ(game->CurrentStar.Value(), c.star);
    SetStage(c.stage);
    EXPECT_EQ(game->CurrentState.Value(), State::WAITING);
    EXPECT_FALSE(game->CurrentStar.Value());
    EXPECT_TRUE(game->CurrentCode.empty());
  }
}

// The sequence takes 4 s here, so 3 s lands inside the close-up that begins after 2 s. The 5 s
// after the reset would reach SUCCESS_2 if the sequence were still alive.
TEST_F(GameViewControllerTest, AResetDuringTheGoalSequenceCancelsIt) {
  SetStage(Stage::SEQUENCE_1);
  WatchStates();
  Play("R");
  ASSERT_TRUE(RunUntilState({State::SUCCESS_1}));
  engine_.RunFor(3);
  SetStage(Stage::SEQUENCE_1);
  engine_.RunFor(5);
  EXPECT_EQ(StatesSeen(), (std::vector<State>{State::PLAYING, State::SUCCESS_1, State::WAITING}));
  EXPECT_NEAR(camera->transform()->position().z, -15, 1e-3) << "the close-up was stopped";
}

TEST_F(GameViewControllerTest, PausingHoldsTheRunAndTheGoalSequence) {
  SetStage(Stage::SEQUENCE_1);
  WatchStates();
  Play("R");
  ASSERT_TRUE(RunUntilState({State::SUCCESS_1}));
  engine_.RunFor(1);
  game->PauseStart();
  EXPECT_TRUE(game->IsPausing.Value());
  EXPECT_TRUE(camera->IsPausing.Value()) << "the camera's flag follows";
  engine_.RunFor(5);
  EXPECT_EQ(game->CurrentState.Value(), State::SUCCESS_1);
  game->PauseEnd();
  EXPECT_FALSE(camera->IsPausing.Value());
  // Game time runs on during the pause, so the held seconds count: 1 s before it, 5 s held and the
  // remaining 3 s make 9 instead of 4.
  ASSERT_TRUE(RunUntilState({State::SUCCESS_2}, 10));
  EXPECT_NEAR(TimeOf(State::SUCCESS_2) - TimeOf(State::SUCCESS_1), 9, 0.05f);
}

// PauseStart sets both flags and holds the sequence. Here only the camera's flag is set and
// SUCCESS_2 still arrives, so the camera's flag alone must not hold it.
TEST_F(GameViewControllerTest, ATapAfterTheGoalTogglesOnlyTheCameraFlag) {
  SetStage(Stage::SEQUENCE_1);
  Play("R");
  ASSERT_TRUE(RunUntilState({State::SUCCESS_1}));
  Tap({600, 300});
  EXPECT_TRUE(camera->IsPausing.Value());
  EXPECT_FALSE(game->IsPausing.Value());
  EXPECT_TRUE(RunUntilState({State::SUCCESS_2}, 10)) << "the goal sequence goes on";
}

TEST_F(GameViewControllerTest, AFailureEndsThePauseAndLaterPausesAreIgnored) {
  SetStage(Stage::SEQUENCE_1);
  Play("D");
  engine_.RunFor(1);
  game->PauseStart();
  // The run cannot fail while held, so the failure arrives as the executor reports it.
  zub->Status.SetValue(State::FAIL);
  EXPECT_EQ(game->CurrentState.Value(), State::FAIL);
  EXPECT_FALSE(game->IsPausing.Value());
  EXPECT_FALSE(camera->IsPausing.Value());
  game->PauseStart();
  EXPECT_FALSE(game->IsPausing.Value()) << "the menu after a failure pauses nothing";
}

TEST_F(GameViewControllerTest, ASecondBuildLeavesTheRunAloneAndWarns) {
  SetStage(Stage::SEQUENCE_2);
  Play("R D D");
  // Waits for the first recorded action, so that the second Play meets a run already under way.
  ASSERT_TRUE(engine_.RunUntil([&] { return !zub->zubzubStarActions.empty(); }, 10));
  Play("L");
  EXPECT_TRUE(LogSink::Contains("# Please GameViewController.Reset()"));
  EXPECT_EQ(game->CurrentCode, P("L")) << "the program of the coming run is replaced";
  ASSERT_TRUE(RunUntilState({State::SUCCESS_2, State::FAIL}));
  EXPECT_EQ(game->CurrentState.Value(), State::SUCCESS_2);
  EXPECT_EQ(zub->zubzubStarActions, (std::vector<Star>{Star::MOVE_RIGHT, Star::MOVE_DOWN, Star::MOVE_DOWN}));
}

TEST_F(GameViewControllerTest, ButtonStepsAreReportedUnderTheNameOfTheProgramRunningThem) {
  // An open field: the main program walks about while the two button programs cut in.
  SetMap(MapText({"N0 N0 N0 N0 N0", "N0 N0 N0 N0 N0", "N0 N0 E0 N0 N0", "N0 N0 N0 N0 N0", "N0 N0 N0 N0 N0"}));
  std::vector<std::pair<std::string, int>> reported;
  // The name is read inside the callback because it changes when B takes over; read after the run,
  // it would label A's steps as B's.
  game->CurrentInterrupt.SubscribeChanges([&](int i) { reported.push_back({game->CurrentInterruptName, i}); })
      .AddTo(game->lifetime());
  std::vector<int> mainSteps;
  game->CurrentSequence.SubscribeChanges([&](int i) { mainSteps.push_back(i); }).AddTo(game->lifetime());
  Play("R L R L R L");
  int doneA = 0, doneB = 0;
  game->InterruptActions(P("U D"), "A", [&] { ++doneA; });
  EXPECT_EQ(game->CurrentInterruptName, "A");
  ASSERT_TRUE(engine_.RunUntil([&] { return !reported.empty(); }, 10));
  game->InterruptActions(P("D U"), "B", [&] { ++doneB; });
  EXPECT_EQ(game->CurrentInterruptName, "A") << "B only waits; A's steps are still running";
  // The map has no goal tile, so this run can only end in FAIL.
  ASSERT_TRUE(RunUntilState({State::FAIL}, 60));
  engine_.RunFor(1);

  ASSERT_FALSE(reported.empty());
  // The size stands for "not found", which the assertion after the loop turns into a failure.
  size_t firstB = reported.size();
  for (size_t i = 0; i < reported.size(); ++i) {
    if (reported[i].first == "B") {
      firstB = i;
      break;
    }
  }
  ASSERT_LT(firstB, reported.size()) << "B ran";
  EXPECT_EQ(reported[firstB].second, 0) << "B's name arrives with its first step";
  for (size_t i = 0; i < firstB; ++i) EXPECT_EQ(reported[i].first, "A") << i;
  for (size_t i = firstB; i < reported.size(); ++i) EXPECT_EQ(reported[i].first, "B") << i;
  EXPECT_GE(firstB, 2u) << "A reported its steps first";
  EXPECT_EQ(doneB, 1) << "the last program's caller hears of its end";
  (void)doneA;
  EXPECT_FALSE(mainSteps.empty());
  EXPECT_EQ(game->CurrentSequence.Value(), -1);
}

TEST_F(GameViewControllerTest, PagingSlidesTheOldStageOutAndTheNewOneIn) {
  SetStage(Stage::SEQUENCE_2);
  const float framedAlone = camera->fieldOfView;
  SetStage(Stage::SEQUENCE_1);
  std::vector<float> pans;
  int called = 0;
  game->SetStageAnimate(Stage::SEQUENCE_2, true, 0.4f, Ease::InOutCubic, Ease::InOutCubic, [&] { ++called; });
  EXPECT_EQ(game->CurrentStage, Stage::SEQUENCE_2);
  // At 30 frames a second the 0.4 s take 12 frames, and two more leave room for rounding. Index 5
  // is the sixth frame, 0.2 s in, where the old stage is fully out; index 6 already belongs to the
  // new one.
  for (int i = 0; i < 14; ++i) {
    engine_.RunFrame(kFrame);
    pans.push_back(camera->CameraPanning());
  }
  EXPECT_EQ(called, 1);
  EXPECT_NEAR(pans[5], 25, 1e-3) << "out to the right at 0.2 s";
  EXPECT_LT(pans[6], 0) << "in from the left";
  EXPECT_NEAR(pans.back(), 0, 1e-3);
  EXPECT_EQ(camera->fieldOfView, framedAlone) << "framed as if it had been set up directly";
  EXPECT_NEAR(camera->MainCam->fieldOfView(), framedAlone, 1e-3);
  EXPECT_EQ(zub->transform()->position(), editor->GetEntryPos());
}

}  // namespace
