// The game screen's camera shots and command entry: shot mode, the camera's result and the tutorial gate, the
// shutter, the plus shot, removals and tab changes.
#include <vector>

#include "capture/camera/WebCamController.h"
#include "capture/panel/CommandPanelTab.h"
#include "capture/program/VexbitModel.h"
#include "core/overlays/ViewUtils.h"
#include "core/userdata/TutorialModel.h"
#include "core/userdata/UserModel.h"
#include "engine/log/Log.h"
#include "gameplay/GameViewController.h"
#include "gameplay/GameViewScaler.h"
#include "gameplay/MainGameView.h"

namespace {
using TabState = StateModel::TabState;
// Applies when RemoveCommand empties a column on a guided stage. The subscription is made only
// after this delay, so a camera event raised before it ends does not reach the direct call to
// CodeParseEnd.
constexpr float kRemoveReReadDelay = 0.1f;

// Without a panel the tab counts as PROGRAM. RemoveCommand and RemovePrevCommands do not stop on a
// missing panel, so their edits then go to the main program.
TabState CurrentTab(const Ref<CommandPanelTab>& panel) {
  return panel ? panel->currentTabState.Value() : TabState::PROGRAM;
}
}  // namespace

// Camera, scaler and panel are each optional here: a missing one skips its own step and the others
// still run.
void MainGameView::StartShotMode(float wipeDuration) {
  if (WebCamController* webCam = webCamController.get()) webCam->StartShot();
  if (GameViewScaler* scaler = gameViewScaler.get()) scaler->ToWipeGameSize(wipeDuration);
  if (CommandPanelTab* panel = commandPanelTab.get()) panel->ToShotState();
}

// Acts as the gate in front of CodeParseEnd. A result is dropped only when all four conditions
// hold: the stage has a tutorial, that tutorial takes the camera's results, forceParse is off and
// the tutorial has not ended. With forceParse on, for example, the same result on the same stage
// goes straight through. A dropped result leaves the provisional program as it was.
void MainGameView::OnParseEnd() {
  TutorialModel& tutorials = TutorialModel::Instance();
  // On a guided stage the running tutorial decides what a shot's result does.
  if (UserModel::hasTutorial(stage) && tutorials.IsTutorialCameraParse(stage) && !forceParse &&
      !tutorials.IsEnd(stage))
    return;
  CodeParseEnd();
}

// Stores the result in the model first and then decides what the panel shows. RemoveCommand's
// subscription also calls this directly, without asking the gate in OnParseEnd.
void MainGameView::CodeParseEnd() {
  WebCamController* webCam = webCamController.get();
  CommandPanelTab* panel = commandPanelTab.get();
  if (!webCam || !panel) return;
  // A copy of the camera's list, so the model and the panel below work from the same pieces.
  const std::vector<GameViewUtil::Vexbit> codes = webCam->currentCodeList;
  VexbitModel::Instance().SetTempCommands(codes);
  // The pieces are drawn only where they can be committed: in an empty column or during a plus
  // shot. A column that already holds a program keeps its text and the shutter goes off, although
  // the provisional program in the model has been replaced by then.
  if (continuousCommandEnterMode || !NowTabHasCommand()) {
    panel->AddTempCommandText(codes, false);
    // An empty result is still passed to the panel above, but it leaves nothing to commit, so the
    // shutter is switched off.
    if (!codes.empty()) {
      panel->EnableShot();
    } else {
      panel->DisableShot();
    }
  } else {
    panel->DisableShot();
  }
}

// Asks the model for committed programs only; provisional pieces from SetTempCommands are not what
// this tests for. CodeParseEnd relies on it to tell a first shot from a repeated one.
bool MainGameView::NowTabHasCommand() const {
  const VexbitModel& model = VexbitModel::Instance();
  switch (CurrentTab(commandPanelTab)) {
    case TabState::PROGRAM:
      return model.HasProgramCommand();
    case TabState::A:
      return model.HasACommand();
    case TabState::B:
      return model.HasBCommand();
  }
  // Reached only by a tab value outside the three cases, which counts as having no program.
  return false;
}

// Commits in two steps: the model takes the provisional program for the current tab, then the
// panel returns its columns and these overwrite the model's programs. With the shutter blocked or
// no panel, nothing is changed and a plus shot stays in force.
void MainGameView::TakeSnapShot() {
  if (disabledSnapShot) return;
  CommandPanelTab* panel = commandPanelTab.get();
  if (!panel) return;
  VexbitModel& model = VexbitModel::Instance();
  model.SaveTempCommands(CurrentTab(commandPanelTab));
  const std::vector<CommandPanelTab::Codes> columns = panel->SaveTempCommand();
  // The order is fixed: 0 is the main program, 1 is A and 2 is B. With another number of columns
  // the indexing would be invalid, so the model keeps what SaveTempCommands left in it.
  if (columns.size() == 3) {
    model.setProgramCommands(columns[0]);
    model.setACommands(columns[1]);
    model.setBCommands(columns[2]);
  }
  // Read after the columns are written back, so that both buttons follow the final programs and
  // not the state before the shot.
  panel->ToggleAButton(model.HasACommand());
  panel->ToggleBButton(model.HasBCommand());
  // Ends the plus shot. From here CodeParseEnd treats a column with a program as closed again,
  // until the plus button is pressed once more.
  continuousCommandEnterMode = false;
  panel->ShowPlusButton();
  panel->DisableShot();
  if (WebCamController* webCam = webCamController.get()) {
    webCam->ResetParser();
    webCam->PauseParser(0);
  }
}

void MainGameView::CancelShotMode() {
  if (disabledCanceShotMode_) return;
  // Redraws from the committed programs, so pieces that were shown provisionally but never
  // committed disappear from the column.
  RestoreCurrentCode();
  if (WebCamController* webCam = webCamController.get()) webCam->Hide();
  if (GameViewScaler* scaler = gameViewScaler.get()) scaler->ToNormalGameSize(false);
  if (GameViewController* view = gameViewController.get()) view->SetIsCanRotateCam(true);
  CommandPanelTab* panel = commandPanelTab.get();
  // The camera is already hidden and the view back at its normal size by now; a missing panel only
  // skips the column and play button steps.
  if (!panel) return;
  panel->ToGameState(kColumnsToGameSeconds);
  panel->UpdateScrollBar();
  panel->HideRemoveButtonAttn();
  // Looks at all three columns, not just the current tab: a program in A alone is enough to enable
  // play.
  if (HasCommand()) {
    panel->EnablePlay(false);
  } else {
    panel->DisablePlay();
  }
}

bool MainGameView::HasCommand() const {
  const VexbitModel& model = VexbitModel::Instance();
  return model.HasProgramCommand() || model.HasACommand() || model.HasBCommand();
}

// All three conditions must hold for the button to show. On tab A, for instance, it is hidden even
// when the main program has pieces, and during a plus shot it stays hidden on the main tab too.
void MainGameView::TogglePlusButton(TabState tab) {
  CommandPanelTab* panel = commandPanelTab.get();
  if (!panel) return;
  if (tab == TabState::PROGRAM && VexbitModel::Instance().HasProgramCommand() && !continuousCommandEnterMode) {
    panel->ShowPlusButton();
  } else {
    panel->HidePlusButton();
  }
}

// The shutter goes off because the last result was read for the tab being left; CodeParseEnd can
// enable it again with the next result. The plus button is decided from the new tab passed in, not
// from the panel's own state.
void MainGameView::OnTabChange(TabState tab) {
  if (WebCamController* webCam = webCamController.get()) webCam->ChangeParserState(tab);
  if (CommandPanelTab* panel = commandPanelTab.get()) panel->DisableShot();
  TogglePlusButton(tab);
}

// Sets the mode that lets CodeParseEnd show pieces although the column already holds a program.
// TakeSnapShot clears the mode on commit.
void MainGameView::OnPlusButton() {
  // Both conditions are needed to refuse the press; the mode and the counter are then left
  // untouched.
  if (TutorialModel::Instance().IsTutorialModal(stage) && TutorialModel::Instance().DisabledPlusShot(stage)) return;
  continuousCommandEnterMode = true;
  if (CommandPanelTab* panel = commandPanelTab.get()) panel->HidePlusButton();
  // Counts the plus shots started. RemoveCommand, on emptying a column, and RemoveAllCommand set
  // it back to 0.
  if (GameViewController* view = gameViewController.get()) ++view->AdditionalCodeLoadCount;
  Log(">>>>>> pluss button pressed");
}

// The model is changed first and everything on screen then follows from it: the column text, the A
// and B buttons and, once the column is empty, the plus button and the plus shot count. The tab is
// read once at the start, so every step works on the same column.
void MainGameView::RemoveCommand() {
  const TabState tab = CurrentTab(commandPanelTab);
  VexbitModel& model = VexbitModel::Instance();
  model.ClearPrevOneCommand(tab);
  CommandPanelTab* panel = commandPanelTab.get();
  if (panel) panel->AddCommandTextWithNoAction(tab, model.GetCommands(tab));
  // During a plus shot there may be provisional pieces waiting to join the column; they are
  // dropped with the removal.
  if (continuousCommandEnterMode) model.ClearTempCommands();
  if (model.GetCommands(tab).empty()) {
    if (panel) panel->HidePlusButton();
    if (GameViewController* view = gameViewController.get()) view->AdditionalCodeLoadCount = 0;
    if (TutorialModel::Instance().IsTutorialModal(stage) && UserModel::hasTutorial(stage)) {
      // Once the column is empty, the next shot is shown whatever the tutorial would decide.
      DisposeRemoveCommandDisposable();
      // One member holds first the timer and later, from inside the timer's callback, the camera
      // subscription. DisposeRemoveCommandDisposable can therefore cancel the re-read in either
      // phase.
      removeCommandDisposable = ViewUtils::SetTimer(kRemoveReReadDelay, [this] {
        WebCamController* webCam = webCamController.get();
        // The camera is looked up again when the timer fires, because it may have gone during the
        // delay; without it no subscription is made.
        if (!webCam) return;
        removeCommandDisposable = webCam->eventObserver.Subscribe([this](const StateModel::WebCamState& event) {
          // Goes to CodeParseEnd and not to OnParseEnd, so the tutorial gate is not asked. Other
          // camera events are ignored.
          if (event == StateModel::WebCamState::PARSE_END) CodeParseEnd();
        });
      });
    }
  }
  // Runs for each removal, whether or not the column became empty, and after the model has been
  // updated.
  if (WebCamController* webCam = webCamController.get()) webCam->ResetParser();
  if (panel) {
    panel->ToggleAButton(model.HasACommand());
    panel->ToggleBButton(model.HasBCommand());
    // Keeps the shutter off until CodeParseEnd receives a new result that may be committed.
    panel->DisableShot();
  }
}

// A narrower step than RemoveCommand: it updates the model, the column text and the parser, and
// leaves the plus, A and B buttons, the shutter, the plus shot count and any pending re-read as
// they are. The number is handed to the model unchecked by this method.
void MainGameView::RemovePrevCommands(int num) {
  const TabState tab = CurrentTab(commandPanelTab);
  VexbitModel& model = VexbitModel::Instance();
  model.ClearPrevRegisteredCommands(tab, num);
  if (CommandPanelTab* panel = commandPanelTab.get()) panel->AddCommandTextWithNoAction(tab, model.GetCommands(tab));
  if (continuousCommandEnterMode) model.ClearTempCommands();
  if (WebCamController* webCam = webCamController.get()) webCam->ResetParser();
}

// Clears the model before the panel, and does so even without a panel. The plus shot count returns
// to 0 as when RemoveCommand empties a column, but no camera re-read is scheduled here.
void MainGameView::RemoveAllCommand() {
  VexbitModel& model = VexbitModel::Instance();
  model.Reset();
  CommandPanelTab* panel = commandPanelTab.get();
  if (panel) panel->ResetAllCommand(CurrentTab(commandPanelTab));
  if (continuousCommandEnterMode) model.ClearTempCommands();
  if (panel) panel->HidePlusButton();
  if (WebCamController* webCam = webCamController.get()) webCam->ResetParser();
  if (panel) panel->DisableShot();
  if (GameViewController* view = gameViewController.get()) view->AdditionalCodeLoadCount = 0;
}

// Replaces the cancelled handle with an empty one, so the member no longer refers to finished
// work. RemoveCommand calls this before scheduling again, which keeps at most one re-read pending.
void MainGameView::DisposeRemoveCommandDisposable() {
  removeCommandDisposable.Dispose();
  removeCommandDisposable = Disposable();
}
