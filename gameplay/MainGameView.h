#pragma once
#include <functional>
#include <memory>

#include "core/channels/GameViewUtil.h"
#include "core/flow/BaseState.h"
#include "core/flow/StateModel.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

class BaseButton;
class CommandPanelTab;
class GameObject;
class GameViewController;
class GameViewScaler;
class HintContent;
class ModalWindow;
class PreviewUI;
class Routes;
class StageName;
class TutorialBase;
class WebCamController;

// The flow of one stage on the game screen: set-up and preview, the start of play with its orbit and layout, the
// camera shots into the command columns, the run with its A and B button programs and pause, the results and their
// windows, the in-game menu and hint window, the next stage and leaving the screen. It owns no scene objects: it is
// handed them once, wires itself to their events and from then on reacts. A plain singleton made on first use.
class MainGameView {
 public:
  using Stage = GameViewUtil::Stage;

  // Seconds in which the command columns return to their game state.
  static constexpr float kColumnsToGameSeconds = 0.4f;

  // The process-wide game screen, made on first use with stage IF_3.
  static MainGameView& Instance();

  // The scene parts it drives (handed over by Init).
  Ref<GameViewController> gameViewController;
  Ref<WebCamController> webCamController;
  Ref<PreviewUI> previewUI;
  Ref<BaseButton> backToTopButton;
  Ref<BaseButton> hintButton;
  Ref<HintContent> hintContent;
  Ref<StageName> stageName;
  Ref<CommandPanelTab> commandPanelTab;
  Ref<GameViewScaler> gameViewScaler;
  Ref<ModalWindow> modalWindow;
  Ref<GameObject> root2d;
  // The tutorial layers, found by path at Init.
  Ref<GameObject> tutorialTempRoot, tutorialTempRoot2, tutorialTempRootGuard, tutorialExplanation;
  // The route pictures.
  Ref<Routes> routes;
  // The stage being played.
  Stage stage = Stage::IF_3;
  // Engine time at which the game area appeared after the start orbit.
  float startTime = 0;
  // The running tutorial or practice script, or none.
  std::unique_ptr<TutorialBase> currentTutorial;
  // Play has been pressed since the stage was set up.
  bool isPlaying = false;
  // The stage preview is up.
  bool isPreview = false;
  // The goal was reached in this run.
  bool isComplete = false;
  // Tutorials: camera results pass the tutorial gate.
  bool forceParse = false;
  // Tutorials: the shutter is ignored.
  bool disabledSnapShot = false;
  // Tutorials: the pause indicator stays hidden when a run pauses.
  bool forceHidePauseBtn = false;
  // The plus shot is in force: the next result joins the current column's pieces.
  bool continuousCommandEnterMode = false;
  // The pending re-read of the camera after a removal on a guided stage.
  Disposable removeCommandDisposable;
  // The layout tween and the command columns' intro started by StartGame.
  Tween gameViewScalerTweener;
  Tween commandPanelMoveTweener;

  // Tutorials: leaving shot mode is ignored.
  bool disabledCanceShotMode() const { return disabledCanceShotMode_; }
  void SetDisabledCanceShotMode(bool on) { disabledCanceShotMode_ = on; }
  // Tutorials: the shot bar's back button is disabled; setting it also switches the button.
  bool disabledBackButton() const { return disabledBackButton_; }
  void SetDisabledBackButton(bool on);

  // Takes the screen's parts and prepares the screen, once, at registration.
  void Init(GameViewController* gameViewController, WebCamController* webCamController, PreviewUI* previewUI,
            BaseButton* backToTopButton, BaseButton* hintButton, HintContent* hintContent, CommandPanelTab* commandPanel,
            StageName* stageName, ModalWindow* modalWindow, GameObject* root2d);
  // Wires every event handler, once, after Init.
  void SetIntreaction();
  // Sets up the stage named in the options (the stored stage without one), then calls back.
  void EnterAction(const StateOptions& options, std::function<void()> callback);
  // Tears the screen down, then calls back.
  void ExitAction(std::function<void()> callback);
  // Activates the game view's scene object.
  void ShowContent();
  // Sets a stage up: with restoreCommand keeping the committed programs in the game area, else at its preview.
  void InitStage(Stage stg, bool restoreCommand, bool isResetTutorial);
  // Shows the preview; the callback is not used.
  void StartIntroAnimation(std::function<void()> callback = {});
  // Starts play from the preview: the orbit, then the game area.
  void StartGame();
  // Starts a run of the committed programs.
  void PlayGame();
  // Opens the stage-complete window after delay seconds; over another screen its replay and next only close it.
  void ShowCompleteModal(float delay, bool stopBeforeButton);
  // Opens the stage-complete window as a finished tutorial does.
  void ShowTutorialCompleteModal();
  // Opens the retry window at the character.
  void ShowFailureModal();
  // Replays the stage (0) or goes on to the next one, both from the preview.
  void GoToNextStage(int stageDiff);
  // The command columns slide out and the game view grows back to full size.
  void HideUIAnimation();
  // Puts every tutorial and route aid away.
  void ResetTutorialUI();
  // Resets the current script, if any.
  void ResetTutorial();
  // Shows the hint button with a fade and slide.
  void ShowHintButton();
  // With the debug flag: the automatic-command panel follows the automatic-command mode.
  void UpdateAutoModeText();
  // The screen as a development start without a preview shows it.
  void InitUIAtDevelopment();
  // The stage's tutorial or practice script, or none for a stage without one.
  std::unique_ptr<TutorialBase> GetTutorialInstance(Stage stage);
  // Developer buttons: complete the stage at once, or undo it and every stage after it and redraw the map.
  void DebugComplete();
  void DebugUncomplete();
  // Redraw one column, or all three, from the committed programs.
  void RestoreCurrentCodeProgram();
  void RestoreCurrentCodeA();
  void RestoreCurrentCodeB();
  void RestoreCurrentCode();

  // Shot mode and command entry.
  // Starts a camera shot with the game view shrinking to the wipe over wipeDuration.
  void StartShotMode(float wipeDuration);
  // Takes the camera's result as the provisional program.
  void CodeParseEnd();
  // The current column holds a committed program.
  bool NowTabHasCommand() const;
  // Commits the provisional program into the current column, unless the tutorials block the shutter.
  void TakeSnapShot();
  // Leaves shot mode, unless the tutorials block it.
  void CancelShotMode();
  // Any column holds a committed program.
  bool HasCommand() const;
  // Shows the plus button on a main-program tab with a program, unless a plus shot is in force.
  void TogglePlusButton(StateModel::TabState tab);
  // Removes the last piece (a whole loop for a loop end) of the current column.
  void RemoveCommand();
  // Removes the last num pieces of the current column.
  void RemovePrevCommands(int num);
  // Empties every column.
  void RemoveAllCommand();
  // Cancels the pending re-read after a removal.
  void DisposeRemoveCommandDisposable();
  // Starts a plus shot, except on the guided stages that withhold it.
  void OnPlusButton();

  // Forgets the singleton, as at launch.
  static void Reset();

 private:
  MainGameView() = default;

  void OnPreviewChange(StateModel::PreviewUI change);
  void OnPreviewPlay(bool useHelp);
  void OnPlayButtonClick();
  void OnButtonProgram(bool isA);
  void OnMenuButton();
  void OnHintButton();
  void OnState(GameViewUtil::GameState state);
  void OnStar(bool star);
  void OnParseEnd();
  void OnTabChange(StateModel::TabState tab);
  // The stage has a guided tutorial and its help choice is on.
  bool IsGuidedWithHelp() const;
  // The stage's practice script was started at this play and has not been reset since.
  bool IsPracticeRunning() const;
  // The orbit's end and the layout's end: they act only for the set-up that started them on an active screen.
  bool IsCurrent(int setup) const { return setup == setupCount_ && active_; }

  bool disabledCanceShotMode_ = false;
  bool disabledBackButton_ = false;
  // Counts set-ups and exits, so that a late completion can tell it belongs to an earlier one.
  int setupCount_ = 0;
  // The set-up in which the last run was started.
  int runSetup_ = -1;
  // The screen is entered and not yet left.
  bool active_ = false;
  // The start orbit still turning.
  Disposable orbit_;
  // Shared by the A and B handlers: the wait before a finished button program's column is redrawn, and the
  // pending return to the main-program tab.
  float readyDelay_ = 0.6f;
  Disposable tabButtonDisposable_;
  CompositeDisposable subscriptions_;
};
