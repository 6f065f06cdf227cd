// The settings window's stage complete and uncomplete buttons on the real scene, pressed on the map and on the
// title, and their operations run on the game screen itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>

#include "content/LaunchTest.h"
#include "core/catalogue/StageInfo.h"
#include "core/channels/EnumCommon.h"
#include "gameplay/MainGameView.h"

namespace {

using Stage = GameViewUtil::Stage;
using State = StateModel::State;

// Enters a stage, moves to the screen under test, presses a debug button and then checks the saved
// progress, the screen and the objects on show. PlayThenGo must come before Press, because the
// buttons act on the stage the game screen still holds from that visit. Both tests loop over
// screens inside one test body, so each round ends with Relaunch to give the next one a new engine
// and reset state. Progress is read through UserModel, and what the player sees through object
// paths.
class StageCompleteButtons : public LaunchTest {
 protected:
  // The screen a button is pressed on; on the game screen the operation is run directly, as no button is there.
  enum class Where { MAP, TITLE, GAME };

  static const char* Name(Where where) {
    switch (where) {
      case Where::MAP: return "map";
      case Where::TITLE: return "title";
      case Where::GAME: return "game screen";
    }
    return "?";
  }
  // A missing object counts as inactive, so a false result covers both a hidden object and one
  // that was never built.
  static bool Active(const std::string& path) {
    GameObject* object = GameObject::Find(path);
    return object && object->activeInHierarchy();
  }
  static State Screen() { return StateManager::Instance().currentStateKey; }
  static MainGameView& view() { return MainGameView::Instance(); }

  // Lets a screen switch end and the new screen settle.
  void Settle() {
    // On failure an ASSERT_ macro leaves only this helper, not the test that called it; it also
    // needs the helper to return void.
    ASSERT_TRUE(headless->RunUntil([] { return !StateManager::Instance().isProcessing; }, 3));
    headless->RunFor(1);
  }
  // Launches with the debug flag on the map, enters the stage as its icon does, then goes where the button is.
  void PlayThenGo(Stage stage, Where where) {
    ApplicationGlobal::IsDebug = true;
    Launch([] { StartUp()->targetState = State::StageSelect; });
    Settle();
    // A std::any gives its value back only as the exact type put in, so the option holds a Stage
    // and not its number.
    StateManager::Instance().Goto(State::Game, MakeStateOptions({{"stage", std::any(stage)}}));
    Settle();
    ASSERT_EQ(Screen(), State::Game);
    if (where == Where::GAME) return;
    StateManager::Instance().Goto(where == Where::MAP ? State::StageSelect : State::Title);
    Settle();
    ASSERT_EQ(view().stage, stage) << "the game screen keeps its stage";
  }
  // The complete or uncomplete button of the settings window opened with the shared settings button; on the game
  // screen the operation itself.
  void Press(Where where, bool complete) {
    if (where == Where::GAME) {
      complete ? view().DebugComplete() : view().DebugUncomplete();
    } else {
      ASSERT_TRUE(headless->TapObject("Overlay/Common/SettingButton"));
      // The window gets half a second after the first tap before one of its own buttons is tapped.
      headless->RunFor(0.5f);
      ASSERT_TRUE(headless->TapObject(complete ? "DebugStageCompleteButton" : "DebugStageUncompleteButton"));
      Frames(3);
    }
  }
  void Relaunch() {
    // The order matters: the old engine goes while the state it ran on still stands, then that
    // state is reset, and only then is the new engine built.
    headless.reset();
    GameReset::ResetAll();
    headless = std::make_unique<HeadlessEngine>();
  }
};

TEST_F(StageCompleteButtons, CompleteOpensTheWindowAtOnceAndItsReplayAndNextSetAStageUpOnlyOnTheGameScreen) {
  struct Case {
    Where where;
    Stage stage;
    const char* answer;
  };
  // Both answers are tried on and off the game screen, and the stages cover both sides of the star
  // rule: LOOP_1 is completed without a star, MIXED_2 with one.
  const Case cases[] = {
      {Where::MAP, Stage::LOOP_1, "ReplayButton"},  {Where::MAP, Stage::MIXED_2, "NextButton"},
      {Where::TITLE, Stage::LOOP_1, "NextButton"},  {Where::GAME, Stage::LOOP_1, "ReplayButton"},
      {Where::GAME, Stage::MIXED_2, "NextButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.where)) + ", " + std::string(EnumCommon::Name(c.stage)) + ", " + c.answer);
    PlayThenGo(c.stage, c.where);
    // Remembered before the press, so the check after the answer can tell that neither replay nor
    // next switched the screen.
    const State screen = Screen();
    Press(c.where, true);
    EXPECT_TRUE(Active("GameCompleteWindow")) << "opened at once";
    EXPECT_TRUE(UserModel::IsComplete(c.stage));
    const Stage next = StageInfo::GetNextStageFromAll(c.stage);
    EXPECT_TRUE(UserModel::IsOpenedStage(next));
    EXPECT_EQ(UserModel::IsStared(c.stage), StageInfo::IsSnackType(c.stage, GameViewUtil::SnackType::MIXED))
        << "only a mixed stage gets its star";

    const std::string button = std::string("GameCompleteWindow/Horizontal/") + c.answer;
    // The window is active before its answer buttons are, so the wait is for the button itself,
    // followed by a short pause before the tap.
    ASSERT_TRUE(headless->RunUntil([&] { return Active(button); }, 5));
    headless->RunFor(0.8f);
    ASSERT_TRUE(headless->TapObject(button));
    headless->RunFor(1);
    EXPECT_FALSE(Active("GameCompleteWindow"));
    EXPECT_EQ(Screen(), screen);
    EXPECT_FALSE(LogSink::Contains("you are already in"));
    const bool moved = std::string(c.answer) == "NextButton";
    if (c.where == Where::GAME) {
      EXPECT_TRUE(view().isPreview) << "back at the preview";
      // On the game screen MIXED_2 with NextButton moves on to its next stage, while LOOP_1 with
      // ReplayButton stays. Elsewhere the stage is kept for both answers, as the other branch
      // checks.
      EXPECT_EQ(view().stage, moved ? next : c.stage);
    } else {
      EXPECT_FALSE(Active("UI/Game")) << "no game screen left over " << Name(c.where);
      EXPECT_FALSE(Active("PreviewUI"));
      EXPECT_EQ(view().stage, c.stage) << "no stage set up";
    }
    Relaunch();
  }
}

TEST_F(StageCompleteButtons, UncompleteUndoesTheStageAndEveryLaterOneThenShowsTheRedrawnMap) {
  for (Where where : {Where::MAP, Where::TITLE, Where::GAME}) {
    SCOPED_TRACE(Name(where));
    SeedSave([] {
      // SEQUENCE_1 is not opened here, yet the list checked below holds it, as it is open from the
      // start. SEQUENCE_2 is opened but not completed, so it must survive on its opened state
      // alone.
      for (Stage stage : {Stage::SEQUENCE_2, Stage::LOOP_1, Stage::LOOP_2}) UserModel::OpenStage(stage);
      for (Stage stage : {Stage::SEQUENCE_1, Stage::LOOP_1, Stage::LOOP_2}) {
        UserModel::CompleteStage(stage);
        UserModel::StarStage(stage);
      }
      UserModel::DoneTutorial(Stage::LOOP_1);
      UserModel::SetIntroWatched(true);
    });
    PlayThenGo(Stage::LOOP_1, where);
    if (where == Where::MAP) {
      // Shows that the icon was unlocked before the press; without this the locked check below
      // would also pass on a map that had never opened LOOP_1.
      ASSERT_TRUE(Active("DravoIconContainer/StageIcon (1)/NumBg"));
    }
    Press(where, false);
    Settle();
    EXPECT_EQ(Screen(), State::StageSelect);
    EXPECT_FALSE(LogSink::Contains("you are already in")) << "the map is entered again, forced";
    EXPECT_FALSE(Active("DravoIconContainer/StageIcon (1)/NumBg")) << "LOOP_1 shows locked";
    EXPECT_FALSE(Active("DravoIconContainer/StageIcon (2)/NumBg"));
    EXPECT_TRUE(Active("MarboIconContainer/StageIcon (2)/NumBg")) << "earlier stages stay open";
    // Compares the whole list, so a later stage left open, an earlier one lost or a changed order
    // fails here.
    EXPECT_EQ(UserModel::GetOpenedStageList(), (UserModel::StageList{Stage::SEQUENCE_1, Stage::SEQUENCE_2}));
    for (Stage stage : {Stage::LOOP_1, Stage::LOOP_2}) {
      EXPECT_FALSE(UserModel::IsComplete(stage)) << EnumCommon::Name(stage);
      EXPECT_FALSE(UserModel::IsStared(stage)) << EnumCommon::Name(stage);
    }
    EXPECT_TRUE(UserModel::IsComplete(Stage::SEQUENCE_1));
    EXPECT_TRUE(UserModel::IsStared(Stage::SEQUENCE_1));
    const UserModel::StageList& done = UserModel::GetDoneTutorialList();
    // The tutorial mark seeded for LOOP_1 must go too; find returning end means that it is no
    // longer in the list.
    EXPECT_EQ(std::find(done.begin(), done.end(), Stage::LOOP_1), done.end());
    Relaunch();
  }
}

}  // namespace
