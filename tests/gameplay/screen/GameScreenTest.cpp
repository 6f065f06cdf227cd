// The game screen on the real scene, headless: entry, the start of play and leaving during it, shots into the
// columns, the A and B buttons outside a run and the stage-complete window's road to the ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "capture/camera/WebCamController.h"
#include "capture/panel/CommandPanelTab.h"
#include "capture/program/VexbitModel.h"
#include "content/LaunchTest.h"
#include "core/overlays/Effect.h"
#include "core/ui/BaseButton.h"
#include "engine/device/Analytics.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "gameplay/GameViewController.h"
#include "gameplay/GameViewScaler.h"
#include "gameplay/MainGameView.h"
#include "gameplay/StageViewCamera.h"
#include "screens/preview/PreviewUI.h"

namespace {

using Stage = GameViewUtil::Stage;
using State = StateModel::State;
using TabState = StateModel::TabState;
using V = GameViewUtil::Vexbit;
using Codes = std::vector<V>;

// The tests work on the live singletons and count time in frames, 30 to the second. The usual
// order is to enter, press play and wait out the orbit, because shots, columns and menu are tried
// on the editing screen that comes after it.
class GameScreen : public LaunchTest {
 protected:
  // Launches on the map and enters the stage, as a tap on its icon does.
  void Enter(Stage stage, bool withClickPos = false) {
    // Start-up is sent to the map, which then gets 60 frames, two seconds, before the stage is
    // asked for.
    Launch([] { StartUp()->targetState = State::StageSelect; });
    Frames(60);
    StateOptionMap options{{"stage", std::any(stage)}};
    if (withClickPos) options["clickPos"] = std::any(Vector2(400, 300));
    StateManager::Instance().Goto(State::Game, MakeStateOptions(options));
    Frames(1);
  }
  // Play from the preview with help off.
  void Play() {
    PreviewUI* preview = PreviewUI::Instance();
    // A failed ASSERT returns from this helper only. The null preview is not touched, but the
    // calling test carries on.
    ASSERT_NE(preview, nullptr);
    preview->OnPreviewPlayButtonClick.Invoke(preview, PreviewEventArgs{false});
  }
  static int Sent(const std::string& action) {
    const std::vector<AnalyticsEvent> events = Analytics::Events();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const AnalyticsEvent& e) {
      return e.category == "Stage" && e.action == action;
    }));
  }
  static bool Active(const char* path) {
    // A path that finds nothing counts as inactive, so a false answer does not tell a hidden
    // object from one that does not exist.
    GameObject* object = GameObject::Find(path);
    return object && object->activeInHierarchy();
  }
  // A shot's result arriving from the camera.
  static void Result(const Codes& codes) {
    WebCamController* webCam = MainGameView::Instance().webCamController.get();
    // The list has to be filled before the dispatch, because the event carries only the state and
    // not the codes.
    webCam->currentCodeList = codes;
    webCam->eventObserver.Dispatch(StateModel::WebCamState::PARSE_END);
  }
  static MainGameView& view() { return MainGameView::Instance(); }
};

TEST_F(GameScreen, EntryStartsTheCircleMaskOnlyAtATapPoint) {
  for (bool withClickPos : {true, false}) {
    Enter(Stage::SEQUENCE_1, withClickPos);
    EXPECT_EQ(StateManager::Instance().currentStateKey, State::Game);
    EXPECT_FALSE(StateManager::Instance().isProcessing) << "the entry is reported at once";
    EXPECT_EQ(Effect::instance()->circleMask->activeSelf(), withClickPos);
    EXPECT_TRUE(view().isPreview);
    EXPECT_EQ(ApplicationGlobal::tempStage, Stage::SEQUENCE_1);
    // Both cases need a first entry into the stage, so the game is started afresh between them.
    Relaunch();
  }
}

TEST_F(GameScreen, PlayOrbitsForThreeSecondsThenShowsTheGameAreaAndTheRoute) {
  Enter(Stage::SEQUENCE_1);
  Frames(30);
  Play();
  // The orbit lasts 90 frames. 87 stay just short of it and the next 4 make 91, which leaves a
  // little room on both sides for the exact frame on which it ends.
  Frames(87);
  EXPECT_EQ(Sent("Play"), 0) << "still orbiting";
  EXPECT_FALSE(Active("UI/Game/CommandPanelTab/StageName"));
  Frames(4);
  EXPECT_EQ(Sent("Play"), 1);
  EXPECT_TRUE(Active("UI/Game/CommandPanelTab/StageName"));
  EXPECT_TRUE(Active(BaseState::kHintButtonPath));
  Frames(12);
  EXPECT_TRUE(Active("Routes/SEQ_1")) << "the route follows the layout";
  // 804 / 2560 is about 0.314, so the stage's viewport begins a little under a third of the way
  // across the screen.
  EXPECT_NEAR(view().gameViewController->stageCamera->MainCam->rect().x, 804.0f / 2560, 1e-3);
}

TEST_F(GameScreen, LeavingDuringTheOrbitLeavesNothingOfTheStageBehind) {
  Enter(Stage::SEQUENCE_1);
  Frames(30);
  Play();
  Frames(30);
  StateManager::Instance().Goto(State::StageSelect);
  // One second of the orbit has passed when the stage is left. These 150 frames run well beyond
  // its planned end at frame 90, so a late continuation of the start of play would show up in the
  // checks below.
  Frames(150);
  EXPECT_EQ(StateManager::Instance().currentStateKey, State::StageSelect);
  EXPECT_EQ(Sent("Play"), 0);
  EXPECT_TRUE(view().gameViewController->stageCamera->isCanSwipe);
  EXPECT_FALSE(Active(BaseState::kHintButtonPath));
  EXPECT_FALSE(Active("Routes/SEQ_1"));
  EXPECT_FALSE(Active("UI/Game/CommandPanelTab/StageName"));
  EXPECT_EQ(view().gameViewController->stageCamera->MainCam->rect().x, 0) << "the viewport stays full";
}

TEST_F(GameScreen, ShotsFillTheColumnAndThePlusShotAppends) {
  Enter(Stage::SEQUENCE_3);
  Frames(30);
  Play();
  Frames(120);
  VexbitModel& model = VexbitModel::Instance();
  view().StartShotMode(0.32f);
  Frames(10);
  // An empty result leaves nothing waiting, whereas one with codes becomes the waiting commands at
  // once, before any snapshot.
  Result({});
  EXPECT_TRUE(model.GetTempCommands().empty());
  Result({V::TRINDLE_RIGHT, V::TRINDLE_RIGHT});
  EXPECT_EQ(model.GetTempCommands(), (Codes{V::TRINDLE_RIGHT, V::TRINDLE_RIGHT}));
  // The snapshot moves the waiting commands into the program and empties them, so the same shot
  // cannot be entered twice.
  view().TakeSnapShot();
  EXPECT_EQ(model.GetProgramCommands(), (Codes{V::TRINDLE_RIGHT, V::TRINDLE_RIGHT}));
  EXPECT_TRUE(model.GetTempCommands().empty());

  // A column with a program takes a further shot only as a plus shot.
  Result({V::TRINDLE_UP});
  view().TakeSnapShot();
  EXPECT_EQ(model.GetProgramCommands(), (Codes{V::TRINDLE_RIGHT, V::TRINDLE_RIGHT}));
  // Plus mode is good for one shot: the button switches it on, and the snapshot that appends the
  // codes switches it off again.
  view().OnPlusButton();
  EXPECT_TRUE(view().continuousCommandEnterMode);
  Result({V::TRINDLE_UP});
  view().TakeSnapShot();
  EXPECT_EQ(model.GetProgramCommands(), (Codes{V::TRINDLE_RIGHT, V::TRINDLE_RIGHT, V::TRINDLE_UP}));
  EXPECT_EQ(view().gameViewController->AdditionalCodeLoadCount, 1);
  EXPECT_FALSE(view().continuousCommandEnterMode);

  // A loop end goes with its whole loop, and emptying the column forgets the plus shots.
  view().RemoveAllCommand();
  // The two slants enclose a loop, so this is one step followed by a loop of three codes. Removing
  // the last code takes all three and leaves TRINDLE_UP. The plus count stays at 1 while a command
  // remains and drops to 0 with the last one.
  Result({V::TRINDLE_UP, V::TRINDLE_SLANT_RIGHT, V::TRINDLE_RIGHT, V::TRINDLE_SLANT_LEFT});
  view().TakeSnapShot();
  view().OnPlusButton();
  view().RemoveCommand();
  EXPECT_EQ(model.GetProgramCommands(), (Codes{V::TRINDLE_UP}));
  EXPECT_EQ(view().gameViewController->AdditionalCodeLoadCount, 1);
  view().RemoveCommand();
  EXPECT_TRUE(model.GetProgramCommands().empty());
  EXPECT_EQ(view().gameViewController->AdditionalCodeLoadCount, 0);

  // Shot mode shrinks the game view, and cancelling has to bring it back to full size.
  view().CancelShotMode();
  EXPECT_FALSE(view().gameViewScaler->isMinimaized());
}

TEST_F(GameScreen, AOrBOutsideARunOnlyShowsItsColumn) {
  Enter(Stage::IF_4);
  Frames(30);
  Play();
  Frames(120);
  VexbitModel::Instance().setACommands({V::TRINDLE_UP});
  CommandPanelTab* panel = view().commandPanelTab.get();
  panel->OnAButtonClick.Invoke(panel);
  Frames(10);
  EXPECT_EQ(panel->currentTabState.Value(), TabState::A);
  EXPECT_EQ(view().gameViewController->CurrentInterruptName, "");
  panel->OnBButtonClick.Invoke(panel);
  Frames(10);
  EXPECT_EQ(panel->currentTabState.Value(), TabState::B);
  // Two more seconds, so that a delayed switch back to the main program's tab would be caught as
  // well.
  Frames(60);
  EXPECT_EQ(panel->currentTabState.Value(), TabState::B) << "no return to the main program outside a run";
}

TEST_F(GameScreen, TheLastMixedStagesCompleteWindowLeadsToTheEndingWithoutItsSpotlight) {
  Enter(Stage::MIXED_5);
  Frames(30);
  view().ShowCompleteModal(0, false);
  // Polls frame by frame for at most 900 frames, 30 seconds, because the window's own running time
  // is not fixed here. The ASSERT below tells an arrival from a timeout.
  for (int i = 0; i < 30 * 30 && StateManager::Instance().currentStateKey != State::Ending; ++i) Frames(1);
  ASSERT_EQ(StateManager::Instance().currentStateKey, State::Ending);
  Frames(30);
  EXPECT_FALSE(Active("FaceFocusMask/Mask"));
}

TEST_F(GameScreen, MenuAnswers) {
  // What is expected once the menu has closed: still editing, the run going on, the run dropped in
  // favour of editing, or the map.
  enum class Then { CLOSED, RESUMED, REPLAYED, MAP };
  struct Case {
    const char* button;
    bool running;
    Then then;
  };
  const Case cases[] = {
      {"BackGameButton", true, Then::RESUMED},
      {"MenuCloseButton", false, Then::CLOSED},
      {"ReplayButton", false, Then::CLOSED},
      {"ReplayButton", true, Then::REPLAYED},
      {"MapButton", true, Then::MAP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.running ? " during a run" : " before play"));
    Enter(Stage::SEQUENCE_1);
    Frames(30);
    Play();
    Frames(120);
    GameViewController* game = view().gameViewController.get();
    const Codes program{V::TRINDLE_RIGHT, V::TRINDLE_RIGHT};
    // A run needs a program in the column first. The 20 frames after the click let it get under
    // way, so that the menu has something to pause.
    if (c.running) {
      VexbitModel::Instance().setProgramCommands(program);
      CommandPanelTab* panel = view().commandPanelTab.get();
      panel->OnPlayButtonClick.Invoke(panel);
      Frames(20);
    }
    GameObject::Find(BaseState::kTimeButtonPath)->GetComponent<BaseButton>()->onClick.Invoke();
    Frames(25);
    EXPECT_EQ(game->IsPausing.Value(), c.running) << "the menu pauses a run";
    // The close button sits directly under the window, the others in its Horizontal group, so the
    // path depends on the button.
    GameObject::Find((std::string("GameMenuWindow/") + (std::string(c.button) == "MenuCloseButton" ? "" : "Horizontal/") +
                      c.button)
                         .c_str())
        ->GetComponent<BaseButton>()
        ->onClick.Invoke();
    Frames(30);
    EXPECT_FALSE(Active("GameMenuWindow"));
    switch (c.then) {
      case Then::CLOSED:
        // Play has already left the preview and no run was started, so closing the menu must leave
        // both flags down.
        EXPECT_FALSE(view().isPlaying);
        EXPECT_FALSE(view().isPreview);
        break;
      case Then::RESUMED:
        EXPECT_FALSE(game->IsPausing.Value());
        EXPECT_TRUE(view().isPlaying);
        break;
      case Then::REPLAYED:
        EXPECT_FALSE(view().isPlaying);
        EXPECT_FALSE(view().isPreview) << "straight back to editing, without the orbit";
        EXPECT_EQ(VexbitModel::Instance().GetProgramCommands(), program);
        EXPECT_NEAR(game->stageCamera->MainCam->rect().x, 804.0f / 2560, 1e-3);
        // Longer than the 90 frames of an orbit, so a second start would have sent its event by
        // now. The count of 1 also relies on the event list starting afresh for each case, since
        // the earlier cases sent their own.
        Frames(120);
        EXPECT_EQ(Sent("Play"), 1) << "no second start";
        break;
      case Then::MAP:
        Frames(60);
        EXPECT_EQ(StateManager::Instance().currentStateKey, State::StageSelect);
        break;
    }
    // The cases end in different states, some with a run still going, so each needs a new start.
    Relaunch();
  }
}

TEST_F(GameScreen, OnAGuidedStageWithHelpOnTheTutorialDecidesWhatAShotShows) {
  Enter(Stage::SEQUENCE_1);
  Frames(30);
  PreviewUI* preview = PreviewUI::Instance();
  preview->OnPreviewPlayButtonClick.Invoke(preview, PreviewEventArgs{true});
  Frames(120);
  VexbitModel& model = VexbitModel::Instance();
  view().StartShotMode(0.32f);
  Frames(10);
  Result({V::TRINDLE_RIGHT});
  EXPECT_TRUE(model.GetTempCommands().empty()) << "left to the tutorial";
  // This flag lets a result through while the tutorial is in charge. It is lowered again after the
  // snapshot, so that the second half tests the release by an emptied column alone.
  view().forceParse = true;
  Result({V::TRINDLE_RIGHT});
  EXPECT_EQ(model.GetTempCommands(), (Codes{V::TRINDLE_RIGHT}));
  view().TakeSnapShot();
  view().forceParse = false;

  // Emptying the column lets the next result through after a moment, the tutorial notwithstanding.
  view().RemoveCommand();
  // The release is delayed: one frame after the removal a result is still held back, and after
  // five more, 0.2 s in all, it passes.
  Frames(1);
  Result({V::TRINDLE_UP});
  EXPECT_TRUE(model.GetTempCommands().empty());
  Frames(5);
  Result({V::TRINDLE_UP});
  EXPECT_EQ(model.GetTempCommands(), (Codes{V::TRINDLE_UP}));
}

TEST_F(GameScreen, TheClearTimeCountsWholeSecondsFromTheEndOfTheOrbit) {
  Enter(Stage::SEQUENCE_1);
  Frames(30);
  Play();
  Frames(120);  // the orbit ended a second ago
  // One step suffices here because the time starts at the end of the orbit, not at the click on
  // play, so the 30 frames already spent editing count as well.
  VexbitModel::Instance().setProgramCommands({V::TRINDLE_RIGHT});
  CommandPanelTab* panel = view().commandPanelTab.get();
  panel->OnPlayButtonClick.Invoke(panel);
  GameViewController* game = view().gameViewController.get();
  int frames = 0;
  // The limit of 600 frames, 20 seconds, keeps a run that never succeeds from hanging the test.
  while (game->CurrentState.Value() != GameViewUtil::GameState::SUCCESS_1 && frames < 600) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(game->CurrentState.Value(), GameViewUtil::GameState::SUCCESS_1);
  const std::vector<AnalyticsEvent> events = Analytics::Events();
  const auto clear = std::find_if(events.begin(), events.end(), [](const AnalyticsEvent& e) { return e.action == "Clear"; });
  ASSERT_NE(clear, events.end());
  EXPECT_EQ(clear->label, "SEQUENCE_1");
  // The cast cuts off the fraction. With 100 frames, for example, 1 + 100 / 30 is 4.33 and the
  // value sent must be 4.
  EXPECT_EQ(clear->value, static_cast<int64_t>(1 + frames / 30.0f)) << frames << " frames from play to the goal";
}

}  // namespace
