// The shot-cycle, run and A button steps of the tutorials on the real game screen, headless: short scripts of the
// steps under test, driven through the command panel's own events.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "capture/camera/WebCamController.h"
#include "capture/panel/CommandPanelTab.h"
#include "capture/panel/ShutterBar.h"
#include "capture/program/VexbitModel.h"
#include "PlayedStage.h"
#include "core/overlays/Effect.h"
#include "core/ui/BaseButton.h"
#include "core/userdata/TutorialModel.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameViewController.h"
#include "gameplay/GameViewScaler.h"
#include "gameplay/MainGameView.h"
#include "gameplay/ZubController.h"
#include "screens/preview/PreviewUI.h"
#include "tutorials/TutorialAttention.h"
#include "tutorials/TutorialBase.h"

namespace {

using Stage = GameViewUtil::Stage;
using State = StateModel::State;
using V = GameViewUtil::Vexbit;
using Codes = std::vector<V>;

// A script made of the steps a test lists.
class Script : public TutorialBase {
 public:
  using Build = std::function<void(Script&)>;

  // The build function is only stored here and runs in StartTutorialSequence, so a test can set up
  // the stage and its programs before a step is made.
  Script(MainGameView* view, Build build) : TutorialBase(view), build_(std::move(build)) {}

  // The order matters: the build function adds its steps to the invoker, so NewInvoker comes
  // before it and Execute after the last step is added. The script passes itself in because the
  // step makers, such as WaitPressShutter, are called on it.
  void StartTutorialSequence() override {
    TutorialBase::StartTutorialSequence();
    NewInvoker();
    build_(*this);
    invoker->Execute();
  }
  int Add(Step step) { return invoker->AddAction(std::move(step), 0); }
  // A step that waits for good.
  int Hold() {
    // Its action ignores the parameter and so never calls toNext. Placed last, it gives the runner
    // a step to rest on, and a test reads the end of the step before it as the next index.
    return Add([](const Invoker::Param&) {});
  }

 private:
  Build build_;
};

// The usual order in a test is Start, then Result to deliver a shot, a few frames for the screen
// to take it in, then Shutter to commit it or Back to leave. A test that loops over cases ends
// each one with Relaunch, so no case sees the programs or display of the one before.
class ShotSteps : public PlayedStage {
 protected:
  ~ShotSteps() override { script.reset(); }

  // Enters the stage and plays it from the preview with help on, so that its shots are left to the tutorial; the
  // stage's own script is stopped and its display cleared, leaving the screen to the test's steps.
  void Open(Stage stage) {
    PlayStage(stage, true, 120);
    if (view().currentTutorial) {
      view().currentTutorial->Reset();
      view().currentTutorial.reset();
      view().ResetTutorialUI();
    }
  }
  // Opens the stage in shot mode and starts a script of the given steps.
  void Start(Stage stage, const Script::Build& build) {
    Open(stage);
    // At the 30 frames a second that RunUntil counts on, ten frames are a third of a second, just
    // over the 0.32 given here.
    view().StartShotMode(0.32f);
    Frames(10);
    script = std::make_unique<Script>(&view(), build);
    script->StartTutorialSequence();
  }
  // The script was built on a pointer to the current view, so it is dropped before the relaunch
  // and not left holding the old one.
  void Relaunch() {
    script.reset();
    LaunchTest::Relaunch();
  }
  // A shot's result arriving from the camera.
  static void Result(const Codes& codes) {
    // The list is filled before the event goes out, because the event carries only the state and
    // listeners have to read the pieces from the camera.
    WebCamController* webCam = view().webCamController.get();
    webCam->currentCodeList = codes;
    webCam->eventObserver.Dispatch(StateModel::WebCamState::PARSE_END);
  }
  static CommandPanelTab* panel() { return view().commandPanelTab.get(); }
  static bool ShutterOn() { return panel()->GetShutterBar()->buttonList[0]->interactable(); }
  static bool Dimmed() { return Effect::instance()->blackOverlay->activeSelf(); }
  // Shutter and Back raise the panel's events themselves instead of pressing a button, so a test
  // that cares whether the shutter is offered asks ShutterOn separately.
  static void Shutter() { panel()->OnShotShutterButtonClick.Invoke(panel()); }
  static void Back() { panel()->OnThumnbnailBgClick.Invoke(panel()); }
  // Steps count from 0 in the order they were added. The script must have been started, since the
  // runner is read without a check.
  int At() const { return script->runner()->index(); }
  static MainGameView& view() { return MainGameView::Instance(); }

  // A one-part shot step without balloons.
  static Script::Step Shot(Script& s) { return s.WaitPressShutter("", "", 0, 0, {}, false, true, false, false, false); }

  std::unique_ptr<Script> script;
};

// Alternates right and up, starting with right, so Pieces(3) is right, up, right. A shorter result
// is always the beginning of a longer one, which lets a cut shot be compared with Pieces of the
// smaller size; 0 gives an empty program.
Codes Pieces(size_t n) {
  Codes codes;
  for (size_t i = 0; i < n; ++i) codes.push_back(i % 2 ? V::TRINDLE_UP : V::TRINDLE_RIGHT);
  return codes;
}

TEST_F(ShotSteps, ALongShotIsCutBeforeTheScreenShowsIt) {
  struct Case {
    Stage stage;
    size_t shot, shown;
  };
  // The cut length is not the length limit: on SEQUENCE_4 eight pieces stay eight, yet twelve come
  // down to five. JUMP_2 cuts the same twelve to nine, so the result depends on the stage. The
  // empty shot covers the shutter staying off.
  const Case cases[] = {{Stage::SEQUENCE_4, 12, 5}, {Stage::JUMP_2, 12, 9}, {Stage::SEQUENCE_4, 8, 8},
                        {Stage::SEQUENCE_4, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shot << " pieces on stage " << static_cast<int>(c.stage));
    Start(c.stage, [](Script& s) { s.Add(Shot(s)); });
    Result(Pieces(c.shot));
    Frames(3);
    EXPECT_EQ(VexbitModel::Instance().GetTempCommands(), Pieces(c.shown));
    // The camera's own list must be cut as well as the temporary commands, or the two would
    // disagree about the same shot.
    EXPECT_EQ(view().webCamController->currentCodeList, Pieces(c.shown));
    EXPECT_EQ(ShutterOn(), c.shown > 0);
    Relaunch();
  }
}

TEST_F(ShotSteps, SequenceFourChecksTheFirstPartOnly) {
  const Codes firstPart = TutorialModel::Instance().GetSequence4TutorialValideCodes();
  const Codes whole = TutorialModel::Instance().GetValideCodes(Stage::SEQUENCE_4, StateModel::TabState::PROGRAM);
  // If the two programs were equal, both rounds would count as passing and the retry branch would
  // never run.
  ASSERT_NE(firstPart, whole);
  for (const Codes& shot : {firstPart, whole}) {
    const bool passes = shot == firstPart;
    SCOPED_TRACE(passes ? "first part" : "whole program");
    Start(Stage::SEQUENCE_4, [](Script& s) {
      // These are the arguments of Shot except for the sixth, which is true here and makes the
      // step check against the first part, so even the complete program is refused.
      s.Add(s.WaitPressShutter("", "", 0, 0, {}, true, true, false, false, false));
      s.Hold();
    });
    Result(shot);
    Frames(3);
    Shutter();
    // Read straight after the press with no frame in between: the size is registered at once, and
    // for a refused program too.
    EXPECT_EQ(script->registeredCodeNum, static_cast<int>(shot.size()));
    // Longer than the second, 30 frames, that the step waits before it moves on.
    Frames(35);
    if (passes) {
      EXPECT_EQ(At(), 1);
      EXPECT_FALSE(Dimmed());
    } else {
      EXPECT_EQ(At(), 0) << "the step waits for a retry";
      EXPECT_TRUE(Dimmed());
      EXPECT_TRUE(script->exImgPcd.targetTransform) << "the example picture is lifted";
    }
    Relaunch();
  }
}

TEST_F(ShotSteps, LeavingTheCameraViewDuringAWrongProgramTakesItsDisplayAway) {
  Start(Stage::SEQUENCE_4, [](Script& s) {
    s.Add(s.WaitPressShutter("", "Sequence/Stage4/Stage_04_shot_comment5", 0, 1, {}, false, true, false, false, false));
    s.Hold();
  });
  Result({V::TRINDLE_DOWN});
  Frames(3);
  Shutter();
  ASSERT_TRUE(Dimmed()) << "the wrong program is on screen";
  Transform* picture = script->exampleImage->transform();
  // The picture's home is the panel. A different parent here shows that it has been lifted, which
  // gives the check after Back something to undo.
  ASSERT_NE(picture->parent(), panel()->transform());
  Back();
  // Leaving moves the runner on at once, with no frame run since Back, so a wrong program does not
  // hold the step when the child walks away from the camera.
  EXPECT_EQ(At(), 1);
  EXPECT_FALSE(Dimmed());
  EXPECT_EQ(picture->parent(), panel()->transform());
  EXPECT_FALSE(GameObject::Find("Views/2D/TutorialUI/Explanation/Common/TutorialComment_seq01_Tap")->activeSelf());
  EXPECT_FALSE(GameObject::Find("Views/2D/TutorialUI/Explanation/Sequence/Stage4/Stage_04_shot_comment5")->activeSelf());
}

// On this stage the shutter step lets a wrong program through and the back step judges it, so both
// programs must reach index 1 before their paths part.
TEST_F(ShotSteps, LoopSevenChecksTheProgramAtTheBackStep) {
  const Codes expected = TutorialModel::Instance().GetValideCodes(Stage::LOOP_7, StateModel::TabState::PROGRAM);
  const Codes wrong{V::TRINDLE_DOWN};
  for (const Codes& shot : {wrong, expected}) {
    const bool right = shot == expected;
    SCOPED_TRACE(right ? "expected program" : "wrong program");
    Start(Stage::LOOP_7, [](Script& s) {
      s.Add(Shot(s));
      s.Add(s.WaitBackClickAction("", 0, {}, false, false, ""));
      s.Hold();
    });
    Result(shot);
    Frames(3);
    Shutter();
    // The wait is bracketed: 25 frames fall short of the second, and the ten that follow make 35
    // and pass it.
    Frames(25);
    EXPECT_EQ(At(), 0) << "the shutter step waits a second";
    Frames(10);
    ASSERT_EQ(At(), 1) << "any program passes the shutter";
    Back();
    Frames(15);
    if (right) {
      EXPECT_EQ(At(), 2);
      EXPECT_FALSE(view().gameViewScaler->isMinimaized()) << "shot mode is left";
    } else {
      EXPECT_EQ(At(), 1);
      EXPECT_TRUE(Dimmed());
      EXPECT_TRUE(view().gameViewScaler->isMinimaized()) << "still in shot mode";
      ASSERT_TRUE(script->exampleImage);
      Transform* picture = script->exampleImage->transform();
      Transform* parent = picture->parent();
      // Pressed again while the picture is already lifted. Lifting it twice would risk recording
      // the temporary parent as its home, so the parent must not change and the two stored parents
      // must still agree.
      Back();
      EXPECT_EQ(picture->parent(), parent) << "a second press leaves the lifted picture in place";
      EXPECT_EQ(script->exImgParent.get(), script->exImgPcd.parent.get());
      EXPECT_EQ(At(), 1);
    }
    Relaunch();
  }
}

TEST_F(ShotSteps, ACameraPressInThePlayStepReturnsToTheShotUnlessPlayEndedItMeanwhile) {
  for (bool playMeanwhile : {false, true}) {
    SCOPED_TRACE(playMeanwhile ? "back and play inside the second" : "camera press alone");
    // Counts entries into the first step. The script holds it by reference, which is sound because
    // Relaunch destroys the script before the round ends.
    int shotRuns = 0;
    Open(Stage::SEQUENCE_2);
    VexbitModel::Instance().setProgramCommands({V::TRINDLE_RIGHT});
    script = std::make_unique<Script>(&view(), [&shotRuns](Script& s) {
      s.Add([&shotRuns](const Invoker::Param& p) {
        // The first entry passes straight on, so the script starts out at the play step. A second
        // entry stays, which leaves index 0 to be seen after a return.
        if (++shotRuns == 1) p->toNext();
      });
      s.Add(s.ShowPlayAction("", 0, {}, false));
      s.Hold();
    });
    script->StartTutorialSequence();
    ASSERT_EQ(At(), 1);
    panel()->OnShotClick.Invoke(panel());
    Frames(10);
    EXPECT_TRUE(view().gameViewScaler->isMinimaized()) << "back in shot mode";
    if (playMeanwhile) {
      // Only ten frames have gone by since the camera press, so the return to the shot is still
      // pending when play ends the step. The 30 frames below carry the test past that second, when
      // a return not dropped would show as index 0 and a second shot run.
      Back();
      panel()->OnPlayButtonClick.Invoke(panel());
      EXPECT_EQ(At(), 2);
    }
    Frames(30);
    if (playMeanwhile) {
      EXPECT_EQ(At(), 2) << "the run is not pulled back to the shot";
      EXPECT_EQ(shotRuns, 1);
    } else {
      EXPECT_EQ(At(), 0);
      EXPECT_EQ(shotRuns, 2);
    }
    Relaunch();
  }
}

// On IF_1 the character walks right along z = -1 under the expected program, past both points of the A step.
class AButtonStep : public ShotSteps {
 protected:
  void RunIf1() {
    Open(Stage::IF_1);
    const TutorialModel& tables = TutorialModel::Instance();
    // No shot is taken in these tests, so the main and A programs are put into the model directly,
    // before play is pressed.
    VexbitModel::Instance().setProgramCommands(tables.GetValideCodes(Stage::IF_1, StateModel::TabState::PROGRAM));
    VexbitModel::Instance().setACommands(tables.GetValideCodes(Stage::IF_1, StateModel::TabState::A));
    script = std::make_unique<Script>(&view(), [](Script& s) {
      s.Add(s.WaitShowABtnAttentionAction());
      s.Hold();
    });
    script->StartTutorialSequence();
    // The script finds the character and the button itself once its step has started; the probe
    // and the helpers below rely on both.
    ASSERT_TRUE(script->zub);
    ASSERT_TRUE(script->abutton);
    EXPECT_FALSE(AClickable());
    // Notes the frame of the first piece begun within 2 of the first point.
    probe_ = script->zub->SeqForUI_Main.SubscribeChanges([this](int) {
      // Only the first such piece is kept, as nearFrame_ is negative until then. On the line z =
      // -1, a piece begun at x = -4 is exactly 2 away and counts, while one at x = -5 does not.
      if (nearFrame_ < 0 && Vector3::Distance(Where(), Vector3(-2, 0, -1)) <= 2) nearFrame_ = frame_;
    });
    panel()->OnPlayButtonClick.Invoke(panel());
  }
  // Runs frames until done says so, at most 30 s of them.
  void RunUntil(const std::function<bool()>& done) {
    // The condition is tested before each frame, so nothing runs if it already holds. Running out
    // of frames is not reported, which is why callers assert the condition again afterwards.
    for (int i = 0; i < 900 && !done(); ++i) Step();
  }
  // Counts only frames run through here; a direct call to Frames leaves frame_ as it was.
  void Step() {
    Frames(1);
    ++frame_;
  }
  Vector3 Where() const { return script->zub->transform()->position(); }
  bool AClickable() const { return script->abutton->interactable(); }
  // While offered, the button hangs under the temporary root, and a return to any other parent
  // counts as put back.
  bool ALifted() const { return script->abutton->transform()->parent() == view().tutorialTempRoot->transform(); }
  static void PressA() { panel()->OnAButtonClick.Invoke(panel()); }
  static bool Pausing() { return view().gameViewController->IsPausing.Value(); }

  Disposable probe_;
  int frame_ = 0;
  int nearFrame_ = -1;
};

TEST_F(AButtonStep, IsOfferedNearTheFirstPointAndTheRunWaitsAtTheSecond) {
  RunIf1();
  RunUntil([this] { return nearFrame_ >= 0; });
  ASSERT_GE(nearFrame_, 0);
  EXPECT_FALSE(AClickable()) << "offered a moment later";
  // The offer follows the nearby piece by a short delay: not there on the frame noted by the
  // probe, there four frames later.
  for (int i = 0; i < 4; ++i) Step();
  EXPECT_TRUE(AClickable());
  EXPECT_TRUE(ALifted());
  EXPECT_TRUE(Dimmed());

  RunUntil([] { return Pausing(); });
  ASSERT_TRUE(Pausing());
  EXPECT_LE(Vector3::Distance(Where(), Vector3(2, 0, -1)), 1.0f);
  EXPECT_TRUE(view().forceHidePauseBtn) << "the pause face stays hidden";
  const Vector3 pausedAt = Where();
  Frames(30);
  EXPECT_EQ(Where(), pausedAt) << "the run waits for A";
  EXPECT_EQ(At(), 0);

  PressA();
  EXPECT_FALSE(Pausing());
  EXPECT_FALSE(view().forceHidePauseBtn);
  EXPECT_EQ(At(), 1);
  EXPECT_FALSE(ALifted()) << "the button is put back";
  EXPECT_FALSE(Dimmed());
  EXPECT_EQ(script->currentZubSequence, 0);
  // The main program keeps to z = -1, so a change in z can only come from the A program.
  RunUntil([this, pausedAt] { return Where().z != pausedAt.z; });
  EXPECT_NE(Where().z, pausedAt.z) << "the run goes on into the A program";
}

TEST_F(AButtonStep, PressedBeforeTheSecondPointEndsTheStepWithoutAPause) {
  RunIf1();
  RunUntil([this] { return AClickable(); });
  ASSERT_TRUE(AClickable());
  PressA();
  EXPECT_EQ(At(), 1);
  bool paused = false;
  RunUntil([&] {
    // Sampled before every frame and remembered, so even a pause that ends again before the run is
    // over is caught.
    paused = paused || Pausing();
    return view().gameViewController->CurrentState.Value() != GameViewUtil::GameState::PLAYING;
  });
  EXPECT_FALSE(paused);
  EXPECT_FALSE(view().forceHidePauseBtn);
}

TEST_F(AButtonStep, OnIfFourTheBButtonIsOfferedAndAwaitedTheSameWayAfterA) {
  Open(Stage::IF_4);
  const TutorialModel& tables = TutorialModel::Instance();
  VexbitModel::Instance().setProgramCommands(tables.GetValideCodes(Stage::IF_4, StateModel::TabState::PROGRAM));
  VexbitModel::Instance().setACommands(tables.GetValideCodes(Stage::IF_4, StateModel::TabState::A));
  VexbitModel::Instance().setBCommands(tables.GetValideCodes(Stage::IF_4, StateModel::TabState::B));
  script = std::make_unique<Script>(&view(), [](Script& s) {
    s.Add(s.WaitShowABtnAttentionAction());
    s.Add(s.WaitShowBBtnAttentionAction());
    s.Hold();
  });
  script->StartTutorialSequence();
  ASSERT_TRUE(script->zub);
  panel()->OnPlayButtonClick.Invoke(panel());
  RunUntil([this] { return AClickable(); });
  ASSERT_TRUE(AClickable());
  // A is pressed as soon as it is offered, before its second point, so the run reaches the B step
  // without having paused.
  PressA();
  ASSERT_EQ(At(), 1);
  BaseButton* b = panel()->bButton.get();
  // Ending the A step must not offer B right away; it waits for the character to come near its own
  // first point.
  EXPECT_FALSE(b->interactable());
  RunUntil([b] { return b->interactable(); });
  ASSERT_TRUE(b->interactable());
  EXPECT_LE(Vector3::Distance(Where(), Vector3(2, 0, 0)), 2.5f) << "offered as the character nears the B point";
  EXPECT_EQ(b->transform()->parent(), view().tutorialTempRoot->transform());
  RunUntil([] { return Pausing(); });
  ASSERT_TRUE(Pausing());
  // The B points lie on z = 0, at x = 2 for the offer and x = 4 for the pause, where the A step
  // has x = -2 and x = 2 on z = -1.
  EXPECT_LE(Vector3::Distance(Where(), Vector3(4, 0, 0)), 1.0f);
  EXPECT_TRUE(view().forceHidePauseBtn);
  panel()->OnBButtonClick.Invoke(panel());
  EXPECT_FALSE(Pausing());
  EXPECT_EQ(At(), 2);
  EXPECT_NE(b->transform()->parent(), view().tutorialTempRoot->transform()) << "the button is put back";
  EXPECT_EQ(script->currentZubSequence, 0);
}

}  // namespace
