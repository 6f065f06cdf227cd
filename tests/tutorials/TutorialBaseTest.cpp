// The script base on the real scene: the program checks, the reset that puts the screen back, and the balloon,
// wait, route and ending steps driven by a small script of the test's own with balloons of its own.
#include "tutorials/TutorialBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/panel/CommandPanelTab.h"
#include "capture/panel/ShutterBar.h"
#include "PlayedStage.h"
#include "content/UiParts.h"
#include "core/overlays/Effect.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "core/userdata/TutorialModel.h"
#include "engine/scene/Transform.h"
#include "gameplay/MainGameView.h"
#include "screens/preview/PreviewUI.h"
#include "screens/windows/ModalWindow.h"
#include "tutorials/TutorialAttention.h"

namespace {

using Stage = GameViewUtil::Stage;
using State = StateModel::State;
using TabState = StateModel::TabState;
using V = GameViewUtil::Vexbit;
using Codes = std::vector<V>;
using Param = Invoker::Param;

// A script whose steps the test lists.
class TestScript : public TutorialBase {
 public:
  using TutorialBase::TutorialBase;
  using TutorialBase::LiftExampleImage;
  // Must be filled before StartTutorialSequence, which hands these to the invoker in list order,
  // so a position here is the index that index() reports.
  std::vector<Step> steps;
  // The base's own start runs first, then a new invoker is filled and executed. Execute starts the
  // first step at once, which is why tests can check a balloon right after Start without running a
  // frame.
  void StartTutorialSequence() override {
    TutorialBase::StartTutorialSequence();
    NewInvoker();
    for (Step& step : steps) invoker->AddAction(step, 0);
    invoker->Execute();
  }
  // Gives -1 until a sequence has been started, so that it cannot be mistaken for the first step,
  // index 0.
  int index() const { return invoker ? invoker->index() : -1; }
};

// A test calls Enter first, which creates the script on the running game view, and then either
// pokes the script directly or passes steps to Start. Marks collects the order in which recorded
// steps and callbacks ran.
class TutorialBaseTest : public PlayedStage {
 protected:
  // On the stage's game area with help off, and balloons of the test's own under the explanation root.
  void Enter(Stage stage) {
    // The balloons are created in the tweak, which runs inside the launch, so they are already in
    // the scene when the stage is entered and the script is made.
    PlayStage(stage, false, 150, [] {
      Transform* explanation = GameObject::Find("Views/2D/TutorialUI/Explanation")->transform();
      Transform* test = UiParts::Full("Test", explanation)->transform();
      GameObject* tap = UiParts::Full("Tap", test, false);
      UiParts::AddImage(tap, true);
      UiParts::AddButton(tap);
      GameObject* arrows = UiParts::Full("Arrows", test, false);
      UiParts::AddImage(arrows, false);
      // The arrow names matter: the back arrow test finds its button under the path
      // Test/Arrows/prev.
      for (const char* name : {"prev", "next"}) {
        GameObject* arrow = UiParts::Full(name, arrows->transform());
        UiParts::AddImage(arrow, true);
        UiParts::AddButton(arrow);
      }
      UiParts::AddImage(UiParts::Full("Route", test, false), false);
    });
    // Created only after the stage is up, because it keeps working with the game view whose
    // address it is given here.
    script = std::make_unique<TestScript>(&MainGameView::Instance());
  }
  // The path is relative to the explanation root. The object must exist, as the result of Find is
  // used unchecked.
  static BaseButton* Button(const char* path) {
    return GameObject::Find(std::string("Views/2D/TutorialUI/Explanation/") + path)->GetComponent<BaseButton>();
  }
  // Gives false both for a hidden object and for a path that leads to nothing.
  static bool Shown(const char* path) {
    GameObject* object = GameObject::Find(std::string("Views/2D/TutorialUI/Explanation/") + path);
    return object && object->activeSelf();
  }
  static bool Black() { return Effect::instance()->blackOverlay->activeSelf(); }
  static bool Transparent() { return Effect::instance()->transparentOverlay->activeSelf(); }
  // A step that records its start and waits.
  TutorialBase::Step Mark(const std::string& name) {
    // The name is captured by value because the step runs after this call has returned. It never
    // moves the script on, so a test has to call Next itself to get past it.
    return [this, name](Param) { marks.push_back(name); };
  }
  void Start(std::vector<TutorialBase::Step> steps) {
    script->steps = std::move(steps);
    script->StartTutorialSequence();
  }

  std::unique_ptr<TestScript> script;
  std::vector<std::string> marks;
};

// One program check: the stage, the column in front, the shot and both answers.
struct CheckCase {
  Stage stage;
  TabState tab;
  // The same shot is given to both checks below.
  Codes shot;
  // Expected from isValidCode, which wants the whole program of the column in front.
  bool valid;
  // Expected from isValidTutorialCode, which wants exactly the first part of the program.
  bool validFirstPart;
};

TEST_F(TutorialBaseTest, ProgramChecksCompareWithTheExpectedProgramOfTheColumnInFront) {
  Enter(Stage::SEQUENCE_4);
  const V R = V::TRINDLE_RIGHT, D = V::TRINDLE_DOWN, U = V::TRINDLE_UP;
  // On SEQUENCE_4 the full program is R R D R R U and its first part R R D. The full one fails the
  // first part check and R R fails both, so neither check accepts a mere prefix or a longer shot.
  const std::vector<CheckCase> cases = {
      {Stage::SEQUENCE_4, TabState::PROGRAM, {R, R, D, R, R, U}, true, false},
      {Stage::SEQUENCE_4, TabState::PROGRAM, {R, R, D}, false, true},
      {Stage::SEQUENCE_4, TabState::PROGRAM, {R, R}, false, false},
      {Stage::SEQUENCE_1, TabState::PROGRAM, {R}, true, false},
      {Stage::SEQUENCE_1, TabState::A, {}, true, true},  // no A program expected: an empty shot matches it
      {Stage::IF_2, TabState::PROGRAM, {}, false, true},   // the first part of a practice is the empty program
  };
  CommandPanelTab* panel = MainGameView::Instance().commandPanelTab.get();
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.stage));
    // The scene stays on SEQUENCE_4 throughout. The checks take the stage from tempStage and the
    // column from the panel's tab state, so both are set before either check is called.
    ApplicationGlobal::tempStage = c.stage;
    panel->currentTabState.SetValue(c.tab);
    EXPECT_EQ(script->isValidCode(c.shot, 0), c.valid);
    EXPECT_EQ(script->isValidTutorialCode(c.shot), c.validFirstPart);
  }
}

TEST_F(TutorialBaseTest, ResetPutsLiftedControlsBackAndHidesTheOverlaysEvenWithoutAStart) {
  Enter(Stage::SEQUENCE_4);
  CommandPanelTab* panel = MainGameView::Instance().commandPanelTab.get();
  GameObject* aButton = panel->GetAButtonObj();
  // Parent and sibling index are noted before the lift, since highlighting moves the button into
  // the temporary root.
  Transform* home = aButton->transform()->parent();
  const int sibling = aButton->transform()->GetSiblingIndex();
  Transform* container = MainGameView::Instance().tutorialTempRoot->transform();
  // The script's fields are filled by hand, as no step has run to do it. This leaves the controls
  // lifted without a started sequence.
  script->abutnParent = MakeRef(home);
  script->abtnPcd = panel->HighlightAButton(container);
  script->abutton = panel->aButton;
  // Switched off so that the interactable check after the reset has something to prove.
  panel->aButton->SetInteractable(false);
  script->exImgParent = MakeRef(script->exampleImage->transform()->parent());
  script->LiftExampleImage(nullptr);
  script->ShowTransparentOverlay();
  panel->HideRemoveButton();
  ApplicationGlobal::nowTutorial = true;
  LogSink::Clear();
  // The second pass finds nothing left to put back and must end in the same state, so calling
  // Reset again does no harm.
  for (int i = 0; i < 2; ++i) {
    script->Reset();
    EXPECT_EQ(aButton->transform()->parent(), home);
    EXPECT_EQ(aButton->transform()->GetSiblingIndex(), sibling);
    EXPECT_TRUE(panel->aButton->interactable());
    EXPECT_EQ(script->exampleImage->transform()->parent(), panel->transform());
    EXPECT_FALSE(script->exampleImage->gameObject()->activeSelf());
    EXPECT_FALSE(Transparent());
    EXPECT_FALSE(ApplicationGlobal::nowTutorial);
    EXPECT_TRUE(panel->GetShutterBar()->thumbnailBgButton->interactable());
  }
  EXPECT_EQ(LogSink::Count(">>>> reset tutorial!!!"), 2);
}

TEST_F(TutorialBaseTest, ATapBalloonIgnoresTapsInItsFirstHalfSecond) {
  Enter(Stage::SEQUENCE_4);
  Start({script->WaitPanelClick("Test/Tap", true, true, false), Mark("after")});
  EXPECT_TRUE(Shown("Test/Tap"));
  EXPECT_TRUE(Black());
  // Ten frames are still within the half second, so the press below must leave the script on step
  // 0.
  Frames(10);
  Button("Test/Tap")->Press();
  Frames(1);
  EXPECT_EQ(script->index(), 0);
  // Now 17 frames have passed since the balloon appeared. With frames of 1/30 s that is about 0.57
  // s, just over the limit.
  Frames(6);
  Button("Test/Tap")->Press();
  // No frame runs between the press and this check: the press itself hides the balloon and starts
  // the next step.
  EXPECT_EQ(marks, std::vector<std::string>{"after"});
  EXPECT_FALSE(Shown("Test/Tap"));
  EXPECT_FALSE(Black());
}

TEST_F(TutorialBaseTest, TheBackArrowRunsTheCallbackBeforeTheEarlierStepStartsAgain) {
  Enter(Stage::SEQUENCE_4);
  Start({Mark("first"),
         script->WaitPanelNextPreClick("Test/Arrows", 0, [this] { marks.push_back("callback"); }, true, true)});
  // The first step only records its name, so the test moves on to the balloon itself.
  script->runner()->Next();
  // Waits out the half second in which a balloon ignores presses.
  Frames(16);
  Button("Test/Arrows/prev")->Press();
  // The first entry is from the start, then come the callback and the restarted step 0, in that
  // order.
  EXPECT_EQ(marks, (std::vector<std::string>{"first", "callback", "first"}));
  EXPECT_FALSE(Shown("Test/Arrows"));
  EXPECT_FALSE(Black());
}

TEST_F(TutorialBaseTest, TheRouteEndsAtATapOrAfterItsTimeAndNeverComesBack) {
  // With a tap the next step starts at once. Without one nothing has moved after 10 frames, and
  // the route ends by itself within the next 30.
  for (bool tap : {true, false}) {
    SCOPED_TRACE(tap);
    Enter(Stage::SEQUENCE_4);
    Start({script->ShowRoute("Test/Route"), Mark("after")});
    EXPECT_TRUE(Shown("Test/Route"));
    EXPECT_TRUE(Transparent());
    Frames(10);
    if (tap) Effect::instance()->transparentButton->Press();
    EXPECT_EQ(marks.size(), tap ? 1u : 0u);
    Frames(30);
    // Still a single entry in the tapped run too, so the route's own timer does not move the
    // script on a second time.
    EXPECT_EQ(marks, std::vector<std::string>{"after"});
    EXPECT_FALSE(Shown("Test/Route"));
    EXPECT_FALSE(Transparent());
    marks.clear();
    // The script goes before the relaunch because it was made on the game view of the scene that
    // is about to be replaced.
    script.reset();
    Relaunch();
  }
}

TEST_F(TutorialBaseTest, TheEndingWaitsForTheWindowsHandOverThenEndsTheTutorial) {
  Enter(Stage::SEQUENCE_4);
  Start({script->WaitCompleteAction(), script->WaitShowCompleteBtnsAction()});
  ModalWindow* window = MainGameView::Instance().modalWindow.get();
  // A different content event comes first and is given 90 frames, longer than the wait after the
  // real one, to show that it starts nothing.
  window->contentEventObserver.Dispatch(StateModel::ModalWindowContent::READY_TUTORIAL_END);
  Frames(90);
  EXPECT_EQ(script->index(), 0) << "only the buttons' hand-over counts";
  // Cleared so that the count below covers only what follows the buttons' event.
  LogSink::Clear();
  window->contentEventObserver.Dispatch(StateModel::ModalWindowContent::READY_BUTTON);
  // Pins the delay between 70 and 72 frames after the event: the script is still on step 0 here
  // and has finished two frames later.
  Frames(70);
  EXPECT_EQ(script->index(), 0);
  Frames(2);
  EXPECT_EQ(LogSink::Count("execute end."), 1);
  // Finishing the script has to record the stage as ended and switch its guide off.
  EXPECT_TRUE(TutorialModel::Instance().IsEnd(Stage::SEQUENCE_4));
  EXPECT_FALSE(UserModel::IsGuideOn(Stage::SEQUENCE_4));
}

}  // namespace
