// The stage scripts: which stage gets which script, each script's steps and balloons on the real scene from a full
// start and from a restarted ending, the back arrows and retries that name earlier steps, and every guided tutorial
// and every practice but the four button practices played through as a child follows them.
#include "tutorials/TutorialScripts.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "PlayedStage.h"
#include "capture/camera/WebCamController.h"
#include "capture/panel/CommandPanel.h"
#include "capture/panel/CommandPanelTab.h"
#include "capture/panel/ShutterBar.h"
#include "capture/program/VexbitModel.h"
#include "core/overlays/Effect.h"
#include "core/ui/BaseButton.h"
#include "core/userdata/TutorialModel.h"
#include "gameplay/MainGameView.h"
#include "screens/preview/PreviewUI.h"
#include "screens/windows/ModalWindow.h"
#include "tutorials/IfJumpMixedScripts.h"
#include "tutorials/LoopScripts.h"
#include "tutorials/SequenceScripts.h"

namespace {

using Stage = GameViewUtil::Stage;
using State = StateModel::State;
using TabState = StateModel::TabState;

constexpr const char* kExplanation = "Views/2D/TutorialUI/Explanation/";

// One stage's script: its class, whether it is guided, its step counts in a full run and in a restarted ending,
// and what the first step shows (none for a script that opens with the ending).
struct ScriptCase {
  Stage stage;
  const std::type_info& type;
  bool guided;
  int full;
  int ending;
  const char* first;
};

const std::vector<ScriptCase>& Cases() {
  static const std::vector<ScriptCase> cases = {
      {Stage::SEQUENCE_1, typeid(Sequence1Tutorial), true, 14, 4, "Sequence/Stage1/Stage_01_shot_comment1"},
      {Stage::SEQUENCE_2, typeid(Sequence2Tutorial), true, 14, 5, "Sequence/Stage2/Route"},
      {Stage::SEQUENCE_3, typeid(Sequence3Practice), false, 5, 3, "Sequence/Stage3/Stage_03_shot_comment1"},
      {Stage::SEQUENCE_4, typeid(Sequence4Tutorial), true, 16, 4, "Sequence/Stage4/Route"},
      {Stage::SEQUENCE_5, typeid(Sequence5Practice), false, 4, 3, "Sequence/Stage5/Stage_05_shot_comment1"},
      {Stage::SEQUENCE_6, typeid(Sequence6Tutorial), true, 12, 4, "Sequence/Stage6/Route"},
      {Stage::SEQUENCE_7, typeid(Sequence7Practice), false, 4, 3, "Sequence/Stage7/Stage_07_shot_comment1"},
      {Stage::SEQUENCE_8, typeid(Sequence8Practice), false, 4, 3, "Sequence/Stage8/Stage_08_shot_comment1"},
      {Stage::LOOP_1, typeid(Loop1Tutorial), true, 18, 10, "Loop/Stage1/Route"},
      {Stage::LOOP_2, typeid(Loop2Practice), false, 4, 3, "Loop/Stage2/Stage_02_shot_comment1_next"},
      {Stage::LOOP_3, typeid(Loop3Tutorial), true, 14, 4, "Loop/Stage3/Route"},
      {Stage::LOOP_4, typeid(Loop4Practice), false, 4, 3, "Loop/Stage4/Stage_04_shot_comment1_next"},
      {Stage::LOOP_5, typeid(Loop5Tutorial), true, 14, 4, "Loop/Stage5/Route"},
      {Stage::LOOP_6, typeid(Loop6Practice), false, 4, 3, "Loop/Stage6/Stage_06_shot_comment1_next"},
      {Stage::LOOP_7, typeid(Loop7Tutorial), true, 13, 4, "Loop/Stage7/Route"},
      {Stage::LOOP_8, typeid(Loop8Practice), false, 4, 3, "Loop/Stage8/Stage_08_shot_comment1_next"},
      {Stage::IF_1, typeid(If1Tutorial), true, 20, 6, "If/Stage1/Route"},
      {Stage::IF_2, typeid(If2Practice), false, 4, 3, "If/Stage2/Stage_02_shot_comment1"},
      {Stage::IF_3, typeid(If3Practice), false, 4, 3, "If/Stage3/Stage_03_shot_comment1"},
      {Stage::IF_4, typeid(If4Tutorial), true, 25, 6, "If/Stage4/Route"},
      {Stage::IF_5, typeid(If5Practice), false, 4, 3, "If/Stage5/Stage_05_shot_comment1"},
      {Stage::IF_6, typeid(If6Practice), false, 4, 3, "If/Stage6/Stage_06_shot_comment1"},
      {Stage::JUMP_1, typeid(Jump1Tutorial), true, 12, 4, "Jump/Stage1/Route"},
      {Stage::JUMP_2, typeid(Jump2Tutorial), true, 12, 4, "Jump/Stage2/Route"},
      {Stage::MIXED_1, typeid(Mixed1Practice), false, 3, 3, nullptr},
  };
  return cases;
}

TEST(TutorialScripts, EachScriptedStageGetsItsOwnScriptAndNoOtherStageGetsOne) {
  for (int i = 0; i <= static_cast<int>(Stage::NONE); ++i) {
    const Stage stage = static_cast<Stage>(i);
    SCOPED_TRACE(i);
    std::unique_ptr<TutorialBase> script = MakeTutorialScript(nullptr, stage);
    const ScriptCase* expected = nullptr;
    for (const ScriptCase& c : Cases())
      if (c.stage == stage) expected = &c;
    if (!expected) {
      EXPECT_EQ(script, nullptr);
      continue;
    }
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(typeid(*script), expected->type);
    const bool loop = stage >= Stage::LOOP_1 && stage <= Stage::LOOP_8;
    EXPECT_EQ(dynamic_cast<CustomTutorialBase*>(script.get()) != nullptr, loop);
  }
}

// The column an action names by its number (0 for PROGRAM, 1 for A, 2 for B), PROGRAM when it names none.
int Column(const std::string& action) {
  const size_t space = action.find(' ');
  return space == std::string::npos ? 0 : std::stoi(action.substr(space + 1));
}

class TutorialScriptsTest : public PlayedStage {
 protected:
  // On the stage's game area; played with help off, the game itself starts no guided tutorial.
  void EnterGame(Stage stage, bool help = false) { PlayStage(stage, help, 150); }
  static GameObject* Explanation(const std::string& path) { return GameObject::Find(kExplanation + path); }
  static bool Shown(const std::string& path) {
    GameObject* object = Explanation(path);
    return object && object->activeSelf();
  }
  static void Press(const std::string& path) {
    GameObject* object = Explanation(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<BaseButton>()->Press();
  }
  // The click catcher is up.
  static bool Transparent() { return Effect::instance()->transparentOverlay->activeSelf(); }
  // Balloons and arrows that a script looked up and did not find since the log was cleared.
  static int MissingBalloons() {
    int missing = 0;
    for (const std::string& line : Complaints())
      if (line.find("no tutorial object") != std::string::npos) ++missing;
    return missing;
  }
  static CommandPanelTab* Panel() { return MainGameView::Instance().commandPanelTab.get(); }
  // Presses a balloon's next arrow once it is armed.
  void PressNext(const std::string& balloon) {
    Frames(16);
    Press(balloon + "/next");
  }
  // Starts a guided script and takes it past its route and its first balloon to its camera step.
  void StartToTheCamera(TutorialBase& script, const std::string& balloons) {
    script.StartTutorialSequence();
    Frames(10);
    Effect::instance()->transparentButton->Press();  // past the route
    PressNext(balloons + "1");
  }
  // Presses the main column's camera button once the step listens, and lets shot mode start.
  void PressCamera() {
    Frames(16);
    Panel()->commandPanelList[0]->shotButton->Press();
    Frames(30);
  }
  // A shot of the pieces from the camera, committed with the shutter, and the step's time to check it.
  void Shoot(const std::vector<GameViewUtil::Vexbit>& pieces) {
    WebCamController* camera = MainGameView::Instance().webCamController.get();
    camera->currentCodeList = pieces;
    camera->eventObserver.Dispatch(StateModel::WebCamState::PARSE_END);
    Frames(3);
    Panel()->OnShotShutterButtonClick.Invoke(Panel());
    Frames(35);
  }
  // The stage's script, made by hand on the stage played with help off, led past its first balloon into shot mode.
  std::unique_ptr<TutorialBase> AtTheCamera(Stage stage, const std::string& balloons) {
    EnterGame(stage);
    ApplicationGlobal::tempStage = stage;
    std::unique_ptr<TutorialBase> script = MakeTutorialScript(&MainGameView::Instance(), stage);
    StartToTheCamera(*script, balloons);
    PressCamera();
    return script;
  }
  // A button tutorial (IF_1 or IF_4), made by hand on the stage played with help off, led through its main shot and
  // tab A to its A shot at position 9.
  std::unique_ptr<TutorialBase> AtTheAShot(Stage stage, const std::string& balloons) {
    std::unique_ptr<TutorialBase> script = AtTheCamera(stage, balloons);
    PressNext(balloons + "3");
    Shoot(TutorialModel::Instance().GetValideCodes(stage, TabState::PROGRAM));
    EXPECT_EQ(script->runner()->index(), 5);
    Frames(16);
    CommandPanel* columnA = Panel()->commandPanelList[1].get();
    columnA->OnTabClick.Invoke(columnA);
    Frames(31);
    PressNext(balloons + "7");
    Frames(2);
    EXPECT_EQ(script->runner()->index(), 9);
    return script;
  }
  // One action of a child following a script (see the play-through table below); balloons is the common start of
  // the stage's balloon paths.
  void Do(Stage stage, const std::string& balloons, const std::string& action) {
    TutorialBase* script = MainGameView::Instance().currentTutorial.get();
    ASSERT_NE(script, nullptr);
    const std::string verb = action.substr(0, action.find(' '));
    const std::string balloon = balloons + action.substr(action.find(' ') + 1);
    if (verb == "next" || verb == "tap") {
      // The run and the stage-complete window take their time before the ending's balloons.
      for (int i = 0; i < 1800 && !Shown(balloon); ++i) Frames(1);
      ASSERT_TRUE(Shown(balloon));
      Frames(16);
      Press(verb == "next" ? balloon + "/next" : balloon);
      Frames(1);
    } else if (verb == "route") {
      Frames(10);
      Effect::instance()->transparentButton->Press();
    } else if (verb == "pause") {
      Frames(25);
    } else if (verb == "camera") {
      PressCamera();
    } else if (verb == "shot") {
      Shoot(TutorialModel::Instance().GetValideCodes(stage, static_cast<TabState>(Column(action))));
    } else if (verb == "tab") {
      Frames(16);
      CommandPanel* column = Panel()->commandPanelList[static_cast<size_t>(Column(action))].get();
      column->OnTabClick.Invoke(column);
      Frames(31);
    } else if (verb == "press") {
      const bool a = Column(action) == 1;
      Ref<BaseButton>& button = a ? script->abutton : script->bbutton;
      for (int i = 0; i < 900 && !(button && button->interactable()); ++i) Frames(1);
      ASSERT_TRUE(button && button->interactable());
      (a ? Panel()->OnAButtonClick : Panel()->OnBButtonClick).Invoke(Panel());
    } else if (verb == "first") {
      Shoot(TutorialModel::Instance().GetSequence4TutorialValideCodes());
    } else if (verb == "plus") {
      Frames(16);
      Panel()->OnShotShutterButtonClick.Invoke(Panel());
      Frames(5);
    } else if (verb == "rest") {
      const auto whole = TutorialModel::Instance().GetValideCodes(stage, TabState::PROGRAM);
      const size_t first = TutorialModel::Instance().GetSequence4TutorialValideCodes().size();
      Shoot({whole.begin() + static_cast<std::ptrdiff_t>(first), whole.end()});
    } else if (verb == "back") {
      Frames(16);
      Panel()->OnThumnbnailBgClick.Invoke(Panel());
      Frames(40);
    } else if (verb == "play") {
      Frames(16);
      Panel()->gamePlayButton->Press();
    }
  }
  // The stage-complete window hands its buttons over and the ending's first step has waited its time.
  void CompleteWindowReady() {
    MainGameView::Instance().modalWindow->contentEventObserver.Dispatch(StateModel::ModalWindowContent::READY_BUTTON);
    Frames(75);
  }
};

TEST_F(TutorialScriptsTest, EveryScriptFindsItsBalloonsAndHoldsItsStepsInAFullRunAndInARestartedEnding) {
  EnterGame(Stage::MIXED_2);
  MainGameView& view = MainGameView::Instance();
  for (const ScriptCase& c : Cases()) {
    SCOPED_TRACE(static_cast<int>(c.stage));
    ApplicationGlobal::tempStage = c.stage;
    std::unique_ptr<TutorialBase> script = MakeTutorialScript(&view, c.stage);
    LogSink::Clear();
    script->StartTutorialSequence();
    EXPECT_EQ(MissingBalloons(), 0);
    ASSERT_NE(script->runner(), nullptr);
    EXPECT_EQ(script->runner()->count(), c.full);
    EXPECT_EQ(script->runner()->index(), 0);
    if (c.first) {
      EXPECT_TRUE(Shown(c.first)) << c.first;
    }
    if (!c.guided) {
      EXPECT_FALSE(Transparent());
    }

    // As the game screen does on a retry: the stage set up again, then the ending alone.
    script->Reset();
    view.ResetTutorialUI();
    script->RestartEndOfTutorial();
    EXPECT_EQ(script->runner()->count(), c.ending);
    EXPECT_EQ(script->runner()->index(), 0);
    if (c.first) {
      EXPECT_FALSE(Shown(c.first)) << c.first;
    }
    script->Reset();
    view.ResetTutorialUI();
  }
}

TEST_F(TutorialScriptsTest, TheBackArrowsOfTheLoopOneEndingLeadToTheBalloonBeforeInARestartedEnding) {
  EnterGame(Stage::MIXED_2);
  ApplicationGlobal::tempStage = Stage::LOOP_1;
  std::unique_ptr<TutorialBase> script = MakeTutorialScript(&MainGameView::Instance(), Stage::LOOP_1);
  script->RestartEndOfTutorial();
  CompleteWindowReady();
  const std::string stage = "Loop/Stage1/Stage_01_shot_comment";
  ASSERT_TRUE(Shown(stage + "9_next"));
  Frames(16);
  Press(stage + "9_next/next");
  for (int n = 10; n <= 15; ++n) {
    SCOPED_TRACE(n);
    const std::string balloon = stage + std::to_string(n) + "_prevnext";
    ASSERT_TRUE(Shown(balloon));
    EXPECT_EQ(script->runner()->index(), n - 8);
    Frames(16);
    Press(balloon + "/prev");
    const std::string before = n == 10 ? stage + "9_next" : stage + std::to_string(n - 1) + "_prevnext";
    EXPECT_TRUE(Shown(before));
    EXPECT_FALSE(Shown(balloon));
    EXPECT_EQ(script->runner()->index(), n - 9);
    Frames(16);
    Press(before + "/next");
    ASSERT_TRUE(Shown(balloon));
    Frames(16);
    Press(balloon + "/next");
  }
  EXPECT_TRUE(Shown(stage + "16_hit"));
  EXPECT_EQ(script->runner()->index(), 8);
}

TEST_F(TutorialScriptsTest, TheTabBBalloonOfTheIfFourTutorialLeadsBackThroughItsPauseIntoTheAShot) {
  TutorialModel& tables = TutorialModel::Instance();
  const std::string stage = "If/Stage4/Stage_04_shot_comment";
  std::unique_ptr<TutorialBase> script = AtTheAShot(Stage::IF_4, stage);
  ASSERT_EQ(script->runner()->index(), 9);
  Shoot(tables.GetValideCodes(Stage::IF_4, TabState::A));
  ASSERT_EQ(script->runner()->index(), 10);
  ASSERT_TRUE(Shown(stage + "9"));
  Frames(16);
  Press(stage + "9/prev");
  EXPECT_EQ(script->runner()->index(), 8);
  Frames(2);
  EXPECT_EQ(script->runner()->index(), 9);
  EXPECT_FALSE(Shown(stage + "9"));
}

TEST_F(TutorialScriptsTest, AWrongAProgramOnIfOneClearsEveryColumnAndTheNextShutterBringsTheMainProgramBack) {
  for (const bool leaveByTheShotBar : {false, true}) {
    SCOPED_TRACE(leaveByTheShotBar ? "the shot bar's back button" : "a right A program");
    std::unique_ptr<TutorialBase> script = AtTheAShot(Stage::IF_1, "If/Stage1/Stage_01_shot_comment");
    TutorialModel& tables = TutorialModel::Instance();
    const auto main = tables.GetValideCodes(Stage::IF_1, TabState::PROGRAM);
    ASSERT_EQ(VexbitModel::Instance().GetCommands(TabState::PROGRAM), main);
    Shoot({GameViewUtil::Vexbit::TRINDLE_DOWN});
    ASSERT_TRUE(Shown("If/Stage1/Stage_01_shot_comment5"));
    PressNext("If/Stage1/Stage_01_shot_comment5");
    EXPECT_EQ(script->runner()->index(), 8) << "the retry leads to the pause before the A shot";
    Frames(2);
    EXPECT_EQ(script->runner()->index(), 9);
    EXPECT_TRUE(VexbitModel::Instance().GetCommands(TabState::PROGRAM).empty()) << "every column was cleared";
    if (leaveByTheShotBar) {
      Panel()->OnThumnbnailBgClick.Invoke(Panel());
      EXPECT_EQ(script->runner()->index(), 2);
    } else {
      Shoot(tables.GetValideCodes(Stage::IF_1, TabState::A));
      EXPECT_EQ(script->runner()->index(), 10);
      EXPECT_EQ(VexbitModel::Instance().GetCommands(TabState::PROGRAM), main) << "the shutter commits it again";
    }
    script.reset();
    Relaunch();
  }
}

TEST_F(TutorialScriptsTest, ACameraPressAtIfOnesPlayStepThenBackAndPlayLeavesTheRunnerOnTheAStep) {
  std::unique_ptr<TutorialBase> script = AtTheAShot(Stage::IF_1, "If/Stage1/Stage_01_shot_comment");
  Shoot(TutorialModel::Instance().GetValideCodes(Stage::IF_1, TabState::A));
  Frames(16);
  Panel()->OnThumnbnailBgClick.Invoke(Panel());
  Frames(40);
  ASSERT_EQ(script->runner()->index(), 13);
  Panel()->commandPanelList[0]->shotButton->Press();
  Frames(15);
  Panel()->GetShutterBar()->shotBackButton->Press();
  Frames(6);
  Panel()->gamePlayButton->Press();
  Frames(45);
  EXPECT_EQ(script->runner()->index(), 14) << "the late return to the back step is dropped";
  EXPECT_FALSE(Panel()->GetShutterBar()->thumbnailBgButton->transform()->IsChildOf(
      MainGameView::Instance().tutorialTempRoot->transform()));
}

TEST_F(TutorialScriptsTest, AWrongShotInTheSequenceTwoTutorialLeadsAfterItsRetryBalloonToTheSliderBalloon) {
  const std::string stage = "Sequence/Stage2/Stage_02_shot_comment";
  std::unique_ptr<TutorialBase> script = AtTheCamera(Stage::SEQUENCE_2, stage);
  PressNext(stage + "3");
  PressNext(stage + "4");
  ASSERT_EQ(script->runner()->index(), 5);
  Shoot({GameViewUtil::Vexbit::TRINDLE_LEFT});
  EXPECT_EQ(script->runner()->index(), 5);
  ASSERT_TRUE(Shown(stage + "7"));
  PressNext(stage + "7");
  Frames(2);
  EXPECT_EQ(script->runner()->index(), 4);
  EXPECT_TRUE(Shown(stage + "4"));
  EXPECT_FALSE(Shown(stage + "7"));
}

TEST_F(TutorialScriptsTest, TheButtonPracticesEndWithTheirClosingBalloonAndJoinTheSavedGuideList) {
  const std::vector<std::pair<Stage, std::string>> practices = {
      {Stage::IF_2, "If/Stage2/Stage_02_shot_comment"},
      {Stage::IF_3, "If/Stage3/Stage_03_shot_comment"},
      {Stage::IF_5, "If/Stage5/Stage_05_shot_comment"},
      {Stage::IF_6, "If/Stage6/Stage_06_shot_comment"},
  };
  for (const auto& [stage, balloons] : practices) {
    SCOPED_TRACE(static_cast<int>(stage));
    EnterGame(stage);
    ASSERT_NE(MainGameView::Instance().currentTutorial, nullptr) << "a practice starts whatever the help choice";
    PressNext(balloons + "1");
    EXPECT_FALSE(Shown(balloons + "2"));
    CompleteWindowReady();
    ASSERT_TRUE(Shown(balloons + "2"));
    LogSink::Clear();
    Frames(16);
    Press(balloons + "2");
    EXPECT_EQ(LogSink::Count("execute end."), 1);
    EXPECT_TRUE(TutorialModel::Instance().IsEnd(stage));
    EXPECT_TRUE(PersistentData::instance().guideStageMap.Find(stage).has_value());
    EXPECT_FALSE(UserModel::IsGuideOn(stage));
    Relaunch();
  }
}

// A script played through with the help on, as a child follows it: the actions in order, each on the balloons
// under the stage's folder ("next n" and "tap n" on balloon n, "route", "camera", "shot" of the expected program of
// the main column or of column n, "first part" of it, "plus" and the "rest" of it, "tab n" and its 1 s pause, "pause"
// for a step's 0.8 s, "back" to the stage, "play" and the run to the goal, "press n" on the A or B button when it is
// offered).

struct Walkthrough {
  Stage stage;
  const char* balloons;
  std::vector<std::string> actions;
};

// A practice played as a child plays it: the introduction, one shot of the expected program, the run and the
// closing balloon.
Walkthrough Practice(Stage stage, const char* balloons, const std::string& introduction, const std::string& closing) {
  return {stage, balloons, {"next " + introduction, "camera", "shot", "back", "play", "tap " + closing}};
}

// Each kind of step with a back arrow, reached on a real script with help on: the arrow's balloon, and the position
// the runner stands at once the way back has settled.
struct BackArrow {
  Stage stage;
  const char* balloons;
  std::vector<std::string> before;
  std::string arrow;
  int from;
  int to;
};

TEST_F(TutorialScriptsTest, EachKindOfStepsBackArrowLeadsToTheStepItNames) {
  const std::vector<BackArrow> arrows = {
      // the camera step's balloon, shown only on the first stage
      {Stage::SEQUENCE_1, "Sequence/Stage1/Stage_01_shot_comment", {"next 1", "next 2", "route", "next 3"}, "4", 4, 3},
      // the slider balloon
      {Stage::SEQUENCE_2, "Sequence/Stage2/Stage_02_shot_comment", {"route", "next 1", "camera", "next 3"}, "4", 4, 3},
      // the way back to the stage and the play step, whose balloons only the first stage shows
      {Stage::SEQUENCE_1, "Sequence/Stage1/Stage_01_shot_comment",
       {"next 1", "next 2", "route", "next 3", "camera", "next 5", "shot"}, "7", 7, 6},
      {Stage::SEQUENCE_1, "Sequence/Stage1/Stage_01_shot_comment",
       {"next 1", "next 2", "route", "next 3", "camera", "next 5", "shot", "back"}, "9", 9, 7},
      // the plus shot
      {Stage::SEQUENCE_4, "Sequence/Stage4/Stage_04_shot_comment",
       {"route", "next 1", "camera", "next 3", "next 4", "first part"}, "7", 6, 5},
      // the tab step
      {Stage::IF_1, "If/Stage1/Stage_01_shot_comment", {"route", "next 1", "camera", "next 3", "shot"}, "6", 5, 4},
  };
  for (const BackArrow& c : arrows) {
    SCOPED_TRACE(c.balloons + c.arrow);
    EnterGame(c.stage, true);
    for (const std::string& action : c.before) {
      Do(c.stage, c.balloons, action);
      ASSERT_FALSE(HasFatalFailure()) << action;
    }
    TutorialBase* script = MainGameView::Instance().currentTutorial.get();
    const std::string balloon = c.balloons + c.arrow;
    for (int i = 0; i < 60 && !Shown(balloon); ++i) Frames(1);
    ASSERT_TRUE(Shown(balloon));
    ASSERT_EQ(script->runner()->index(), c.from);
    Frames(16);
    Press(balloon + "/prev");
    Frames(35);
    EXPECT_EQ(script->runner()->index(), c.to);
    EXPECT_FALSE(Shown(balloon));
    Relaunch();
  }
}

TEST_F(TutorialScriptsTest, GuidedTutorialsAndPracticesLeadAChildFromTheFirstBalloonToTheStageCompleteButtons) {
  const std::vector<Walkthrough> walks = {
      {Stage::SEQUENCE_1, "Sequence/Stage1/Stage_01_shot_comment",
       {"next 1", "next 2", "route", "next 3", "camera", "next 5", "shot", "back", "play", "tap 10", "tap 11"}},
      {Stage::SEQUENCE_2, "Sequence/Stage2/Stage_02_shot_comment",
       {"route", "next 1", "camera", "next 3", "next 4", "shot", "back", "play", "tap 9", "tap 10", "tap 11"}},
      Practice(Stage::SEQUENCE_3, "Sequence/Stage3/Stage_03_shot_comment", "1", "2"),
      {Stage::SEQUENCE_4, "Sequence/Stage4/Stage_04_shot_comment",
       {"route", "next 1", "camera", "next 3", "next 4", "first part", "plus", "next 8", "rest", "back", "play",
        "tap 10", "tap 11"}},
      Practice(Stage::SEQUENCE_5, "Sequence/Stage5/Stage_05_shot_comment", "1", "2"),
      {Stage::SEQUENCE_6, "Sequence/Stage6/Stage_06_shot_comment",
       {"route", "next 1", "camera", "next 3", "shot", "back", "play", "tap 8", "tap 9"}},
      Practice(Stage::SEQUENCE_7, "Sequence/Stage7/Stage_07_shot_comment", "1", "2"),
      Practice(Stage::SEQUENCE_8, "Sequence/Stage8/Stage_08_shot_comment", "1", "2"),
      {Stage::LOOP_1, "Loop/Stage1/Stage_01_shot_comment",
       {"route", "next 1_next", "camera", "next 3_prevnext", "shot", "back", "play", "next 9_next", "next 10_prevnext",
        "next 11_prevnext", "next 12_prevnext", "next 13_prevnext", "next 14_prevnext", "next 15_prevnext",
        "tap 16_hit"}},
      Practice(Stage::LOOP_2, "Loop/Stage2/Stage_02_shot_comment", "1_next", "2_hit"),
      {Stage::LOOP_3, "Loop/Stage3/Stage_03_shot_comment",
       {"route", "next 1_next", "camera", "next 3_prevnext", "shot", "pause", "back", "play", "next 8_next",
        "tap 9_hit"}},
      Practice(Stage::LOOP_4, "Loop/Stage4/Stage_04_shot_comment", "1_next", "2_hit"),
      {Stage::LOOP_5, "Loop/Stage5/Stage_05_shot_comment",
       {"route", "next 1_next", "camera", "next 3_prevnext", "shot", "pause", "back", "play", "next 8_next",
        "tap 9_hit"}},
      Practice(Stage::LOOP_6, "Loop/Stage6/Stage_06_shot_comment", "1_next", "2_hit"),
      {Stage::LOOP_7, "Loop/Stage7/Stage_07_shot_comment",
       {"route", "next 1_next", "camera", "next 3_prevnext", "shot", "back", "play", "next 8_next", "tap 9_hit"}},
      Practice(Stage::LOOP_8, "Loop/Stage8/Stage_08_shot_comment", "1_next", "2_hit"),
      {Stage::IF_1, "If/Stage1/Stage_01_shot_comment",
       {"route", "next 1", "camera", "next 3", "shot", "tab 1", "next 7", "shot 1", "back", "play", "press 1",
        "tap 9", "tap 10", "tap 11"}},
      {Stage::IF_4, "If/Stage4/Stage_04_shot_comment",
       {"route", "next 1", "camera", "next 3", "shot", "tab 1", "next 7", "shot 1", "tab 2", "next 10", "shot 2",
        "back", "play", "press 1", "press 2", "tap 14", "tap 15"}},
      {Stage::JUMP_1, "Jump/Stage1/Stage_01_shot_comment",
       {"route", "next 1", "camera", "next 3", "shot", "back", "play", "tap 8", "tap 9"}},
      {Stage::JUMP_2, "Jump/Stage2/Stage_02_shot_comment",
       {"route", "next 1", "camera", "next 3", "shot", "back", "play", "tap 8", "tap 9"}},
  };
  for (const Walkthrough& walk : walks) {
    SCOPED_TRACE(static_cast<int>(walk.stage));
    EnterGame(walk.stage, true);
    TutorialBase* script = MainGameView::Instance().currentTutorial.get();
    ASSERT_NE(script, nullptr);
    for (const std::string& action : walk.actions) {
      SCOPED_TRACE(action);
      Do(walk.stage, walk.balloons, action);
      if (HasFatalFailure()) return;
    }
    Frames(5);
    EXPECT_EQ(script->runner()->index(), script->runner()->count());
    EXPECT_TRUE(TutorialModel::Instance().IsEnd(walk.stage));
    Relaunch();
  }
}

}  // namespace
