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
#include "content/LaunchTest.h"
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

  Script(MainGameView* view, Build build) : TutorialBase(view), build_(std::move(build)) {}

  void StartTutorialSequence() override {
    TutorialBase::StartTutorialSequence();
    NewInvoker();
    build_(*this);
    invoker->Execute();
  }
  int Add(Step step) { return invoker->AddAction(std::move(step), 0); }
  // A step that waits for good.
  int Hold() {
    return Add([](const Invoker::Param&) {});
  }

 private:
  Build build_;
};

class ShotSteps : public LaunchTest {
 protected:
  ~ShotSteps() override { script.reset(); }

  // Enters the stage and plays it from the preview with help on, so that its shots are left to the tutorial. The
  // example picture's object gets its behaviour, which the scene does not give it yet.
  void Open(Stage stage) {
    Launch([] {
      StartUp()->targetState = State::StageSelect;
      GameObject* picture = GameObject::Find("CommandPanelTab/TutorialExampleImage");
      if (picture && !picture->GetComponent<TutorialExampleImage>()) picture->AddComponent<TutorialExampleImage>();
    });
    Frames(60);
    StateManager::Instance().Goto(State::Game, MakeStateOptions(StateOptionMap{{"stage", std::any(stage)}}));
    Frames(30);
    PreviewUI* preview = PreviewUI::Instance();
    ASSERT_NE(preview, nullptr);
    preview->OnPreviewPlayButtonClick.Invoke(preview, PreviewEventArgs{true});
    Frames(120);
  }
  // Opens the stage in shot mode and starts a script of the given steps.
  void Start(Stage stage, const Script::Build& build) {
    Open(stage);
    view().StartShotMode(0.32f);
    Frames(10);
    script = std::make_unique<Script>(&view(), build);
    script->StartTutorialSequence();
  }
  void Relaunch() {
    script.reset();
    headless.reset();
    GameReset::ResetAll();
    headless = std::make_unique<HeadlessEngine>();
  }
  // A shot's result arriving from the camera.
  static void Result(const Codes& codes) {
    WebCamController* webCam = view().webCamController.get();
    webCam->currentCodeList = codes;
    webCam->eventObserver.Dispatch(StateModel::WebCamState::PARSE_END);
  }
  static CommandPanelTab* panel() { return view().commandPanelTab.get(); }
  static bool ShutterOn() { return panel()->GetShutterBar()->buttonList[0]->interactable(); }
  static bool Dimmed() { return Effect::instance()->blackOverlay->activeSelf(); }
  static void Shutter() { panel()->OnShotShutterButtonClick.Invoke(panel()); }
  static void Back() { panel()->OnThumnbnailBgClick.Invoke(panel()); }
  int At() const { return script->runner()->index(); }
  static MainGameView& view() { return MainGameView::Instance(); }

  // A one-part shot step without balloons.
  static Script::Step Shot(Script& s) { return s.WaitPressShutter("", "", 0, 0, {}, false, true, false, false, false); }

  std::unique_ptr<Script> script;
};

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
  const Case cases[] = {{Stage::SEQUENCE_4, 12, 5}, {Stage::JUMP_2, 12, 9}, {Stage::SEQUENCE_4, 8, 8},
                        {Stage::SEQUENCE_4, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shot << " pieces on stage " << static_cast<int>(c.stage));
    Start(c.stage, [](Script& s) { s.Add(Shot(s)); });
    Result(Pieces(c.shot));
    Frames(3);
    EXPECT_EQ(VexbitModel::Instance().GetTempCommands(), Pieces(c.shown));
    EXPECT_EQ(view().webCamController->currentCodeList, Pieces(c.shown));
    EXPECT_EQ(ShutterOn(), c.shown > 0);
    Relaunch();
  }
}

TEST_F(ShotSteps, SequenceFourChecksTheFirstPartOnly) {
  const Codes firstPart = TutorialModel::Instance().GetSequence4TutorialValideCodes();
  const Codes whole = TutorialModel::Instance().GetValideCodes(Stage::SEQUENCE_4, StateModel::TabState::PROGRAM);
  ASSERT_NE(firstPart, whole);
  for (const Codes& shot : {firstPart, whole}) {
    const bool passes = shot == firstPart;
    SCOPED_TRACE(passes ? "first part" : "whole program");
    Start(Stage::SEQUENCE_4, [](Script& s) {
      s.Add(s.WaitPressShutter("", "", 0, 0, {}, true, true, false, false, false));
      s.Hold();
    });
    Result(shot);
    Frames(3);
    Shutter();
    EXPECT_EQ(script->registeredCodeNum, static_cast<int>(shot.size()));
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
    int shotRuns = 0;
    Open(Stage::SEQUENCE_2);
    VexbitModel::Instance().setProgramCommands({V::TRINDLE_RIGHT});
    script = std::make_unique<Script>(&view(), [&shotRuns](Script& s) {
      s.Add([&shotRuns](const Invoker::Param& p) {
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

class AButtonStep : public ShotSteps {
 protected:
  void StartOnIf1() {
    Open(Stage::IF_1);
    script = std::make_unique<Script>(&view(), [](Script& s) {
      s.Add(s.WaitShowABtnAttentionAction());
      s.Hold();
    });
    script->StartTutorialSequence();
    ASSERT_TRUE(script->zub);
    ASSERT_TRUE(script->abutton);
  }
  // The character arrives at a point and begins its next piece.
  void Reach(Vector3 at) {
    script->zub->transform()->SetPosition(at);
    script->zub->SeqForUI_Main.SetValue(++piece_);
  }
  bool ALifted() const {
    return script->abutton->transform()->parent() == view().tutorialTempRoot->transform();
  }
  static void PressA() { panel()->OnAButtonClick.Invoke(panel()); }
  static bool Pausing() { return view().gameViewController->IsPausing.Value(); }

  int piece_ = 0;
};

TEST_F(AButtonStep, IsOfferedNearTheFirstPointAndTheRunWaitsAtTheSecond) {
  StartOnIf1();
  EXPECT_FALSE(script->abutton->interactable());
  Reach(Vector3(-1.5f, 0, -1));
  Frames(1);
  EXPECT_FALSE(script->abutton->interactable()) << "offered a moment later";
  Frames(3);
  EXPECT_TRUE(script->abutton->interactable());
  EXPECT_TRUE(ALifted());
  EXPECT_TRUE(Dimmed());

  Reach(Vector3(2.5f, 0, -1));
  Frames(3);
  EXPECT_TRUE(Pausing());
  EXPECT_TRUE(view().forceHidePauseBtn) << "the pause face stays hidden";
  EXPECT_EQ(At(), 0);

  PressA();
  Frames(1);
  EXPECT_FALSE(Pausing());
  EXPECT_FALSE(view().forceHidePauseBtn);
  EXPECT_EQ(At(), 1);
  EXPECT_FALSE(ALifted()) << "the button is put back";
  EXPECT_FALSE(Dimmed());
  EXPECT_EQ(script->currentZubSequence, 0);
}

TEST_F(AButtonStep, PressedBeforeTheSecondPointEndsTheStepWithoutAPause) {
  StartOnIf1();
  Reach(Vector3(-2, 0, -1));
  Frames(4);
  ASSERT_TRUE(script->abutton->interactable());
  PressA();
  EXPECT_EQ(At(), 1);
  Reach(Vector3(2, 0, -1));
  Frames(5);
  EXPECT_FALSE(Pausing());
  EXPECT_FALSE(view().forceHidePauseBtn);
}

}  // namespace
