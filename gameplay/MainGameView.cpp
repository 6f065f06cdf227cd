/*
 * Runs the game screen from the stage preview through play to the result windows. Init stores the
 * scene's parts and SetIntreaction, which needs them, subscribes to their events; EnterAction and
 * ExitAction enclose a visit. InitStage prepares a stage, StartGame leads from the preview to the
 * command columns, and PlayGame hands the commands held in VexbitModel to the GameViewController,
 * whose states come back through OnState. InitStage and ExitAction raise setupCount_, and delayed
 * callbacks carry the number they were started under, so that late ones can be told apart and
 * dropped.
 */
#include "gameplay/MainGameView.h"

#include <any>
#include <cstdint>
#include <string>
#include <utility>

#include "capture/camera/WebCamController.h"
#include "capture/panel/CommandPanelTab.h"
#include "capture/panel/HintContent.h"
#include "capture/panel/PlayPauseIndicator.h"
#include "capture/panel/ShutterBar.h"
#include "capture/program/VexbitModel.h"
#include "core/audio/SoundManager.h"
#include "core/catalogue/StageInfo.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/flow/GAManager.h"
#include "core/flow/GameReset.h"
#include "core/flow/StateManager.h"
#include "core/overlays/Effect.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "core/userdata/TutorialModel.h"
#include "core/userdata/UserModel.h"
#include "engine/device/SystemInfo.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "gameplay/GameViewController.h"
#include "gameplay/GameViewScaler.h"
#include "gameplay/Routes.h"
#include "screens/preview/PreviewUI.h"
#include "screens/preview/StageName.h"
#include "screens/windows/LearningLevelGraphContent.h"
#include "screens/windows/ModalWindow.h"
#include "tutorials/TutorialAttention.h"
#include "tutorials/TutorialBase.h"
#include "tutorials/TutorialScripts.h"

namespace {

using State = StateModel::State;
using TabState = StateModel::TabState;
using Result = StateModel::ModalWindowResult;
using GameState = GameViewUtil::GameState;

constexpr float kOrbitSeconds = 3;
constexpr float kPreviewShowDelay = 0.2f;
constexpr float kSuccessMusicDelay = 1;
constexpr float kCompleteDelay = 1.5f;
constexpr float kTabSwitchSeconds = 0.2f;
constexpr float kTabReturnDelay = 0.2f;
constexpr float kShotWipeSeconds = 0.32f;
constexpr float kGameVolume = 0.8f;
constexpr int32_t kNorvaneSensitivity = 50;

// A function-local static is built on first use, so the slot can be reached at any point of
// start-up, whatever order the files' globals are initialised in.
std::unique_ptr<MainGameView>& Slot() {
  static std::unique_ptr<MainGameView> slot;
  return slot;
}

// The registration is a side effect of initialising this constant; its value carries no
// information.
const bool kResetRegistered = GameReset::Register("MainGameView", [] { MainGameView::Reset(); });

// A missing layer is logged and comes back as null, so set-up goes on and the later users of the
// layer have to test for it.
GameObject* FindLayer(const char* path) {
  GameObject* object = GameObject::Find(path);
  if (!object) LogError(std::string("MainGameView: no tutorial layer at ") + path);
  return object;
}

void Play(const char* music) { SoundManager::Instance().PlayBGM(music); }

void SetEffectVolume(GameViewController* view, float volume) {
  if (view) view->SetVolume(volume);
}

}  // namespace

// The view is made on the first call. After Reset the next call builds a new one with fresh
// fields, so a reference kept from before Reset must not be used again.
MainGameView& MainGameView::Instance() {
  (void)kResetRegistered;
  std::unique_ptr<MainGameView>& slot = Slot();
  if (!slot) slot.reset(new MainGameView());
  return *slot;
}

void MainGameView::Reset() {
  // The slot is emptied before the old view is taken apart, so a call to Instance in the meantime
  // does not hand out the dying object. The handles are disposed because waits such as the orbit
  // have callbacks that capture the view.
  std::unique_ptr<MainGameView> gone = std::move(Slot());
  if (gone) {
    gone->orbit_.Dispose();
    gone->removeCommandDisposable.Dispose();
    gone->tabButtonDisposable_.Dispose();
  }
}

// The flag is kept even when there is no panel. Its sense is the reverse of the panel's: true here
// means the button is not enabled.
void MainGameView::SetDisabledBackButton(bool on) {
  disabledBackButton_ = on;
  if (CommandPanelTab* panel = commandPanelTab.get()) panel->UpdateBackButtonEnabled(!on);
}

bool MainGameView::IsGuidedWithHelp() const {
  return TutorialModel::Instance().IsTutorialModal(stage) && UserModel::hasTutorial(stage);
}

// ---- Registration ----

void MainGameView::Init(GameViewController* view, WebCamController* webCam, PreviewUI* preview,
                        BaseButton* backToTop, BaseButton* hint, HintContent* hintPanel, CommandPanelTab* commandPanel,
                        StageName* label, ModalWindow* modal, GameObject* root) {
  gameViewController = MakeRef(view);
  webCamController = MakeRef(webCam);
  previewUI = MakeRef(preview);
  backToTopButton = MakeRef(backToTop);
  hintButton = MakeRef(hint);
  hintContent = MakeRef(hintPanel);
  commandPanelTab = MakeRef(commandPanel);
  stageName = MakeRef(label);
  modalWindow = MakeRef(modal);
  root2d = MakeRef(root);
  // The scaler is taken from the controller's own object, so without a controller there is none
  // either and the size changes are skipped.
  gameViewScaler = MakeRef(view ? view->gameObject()->GetComponent<GameViewScaler>() : nullptr);

  tutorialTempRoot = MakeRef(FindLayer("Views/2D/TutorialUI/Container"));
  tutorialTempRoot2 = MakeRef(FindLayer("Views/2D/TutorialUI/Container2"));
  tutorialTempRootGuard = MakeRef(FindLayer("Views/2D/TutorialUI/TempRootGuard"));
  tutorialExplanation = MakeRef(FindLayer("Views/2D/TutorialUI/Explanation"));
  GameObject* routeObject = FindLayer("Views/2D/TutorialUI/Explanation/Routes");
  routes = MakeRef(routeObject ? routeObject->GetComponent<Routes>() : nullptr);
  if (Routes* r = routes.get()) r->Init();

  VexbitModel::Instance().Reset();

  // In this mode the parameter is a constant: it overwrites the user's saved value, and the slider
  // is locked so that the player cannot move it away again.
  if (ApplicationGlobal::IsNORVANE()) {
    UserModel::SetCvParam(kNorvaneSensitivity);
    UserModel::SaveCVParam();
    if (commandPanel)
      if (ShutterBar* bar = commandPanel->GetShutterBar())
        if (Slider* slider = bar->cvSlider.get()) slider->SetInteractable(false);
  }

  Log(">>>>>>>> sys info");
  Log(ApplicationGlobal::IsNORVANE() ? "True" : "False");
  Log(SystemInfo::deviceModel());
  Log(SystemInfo::operatingSystem());

  if (preview) preview->Init();
  if (webCam) webCam->Init();

  LearningLevelGraphContent::currentSequencePoint = UserModel::GetSequencePoint();
  LearningLevelGraphContent::currentLoopPoint = UserModel::GetLoopPoint();
  LearningLevelGraphContent::currentIfPoint = UserModel::GetIfPoint();
}

void MainGameView::SetIntreaction() {
  // Dropping the old subscriptions first makes the method repeatable. Without this a second call
  // would leave two handlers on each button, and one click would act twice.
  subscriptions_.Clear();
  if (BaseButton* button = backToTopButton.get())
    button->onClick.Subscribe([this] { OnMenuButton(); }).AddTo(subscriptions_);
  if (BaseButton* button = hintButton.get())
    button->onClick.Subscribe([this] { OnHintButton(); }).AddTo(subscriptions_);
  if (WebCamController* webCam = webCamController.get())
    webCam->eventObserver
        .Subscribe([this](const StateModel::WebCamState& event) {
          if (event == StateModel::WebCamState::PARSE_END) OnParseEnd();
        })
        .AddTo(subscriptions_);
  if (GameViewController* view = gameViewController.get()) {
    view->CurrentSequence
        .Subscribe([this](const int& index) {
          if (CommandPanelTab* panel = commandPanelTab.get()) panel->executeLeftAction(index);
        })
        .AddTo(subscriptions_);
    view->CurrentInterrupt
        .Subscribe([this](const int& index) {
          CommandPanelTab* panel = commandPanelTab.get();
          GameViewController* game = gameViewController.get();
          // The event carries only an index, so the name of the interrupt is read from the
          // controller at this moment to choose the column. A name other than "A" or "B" marks
          // nothing.
          if (!panel || !game) return;
          if (game->CurrentInterruptName == "A") panel->executeAAction(index);
          if (game->CurrentInterruptName == "B") panel->executeBAction(index);
        })
        .AddTo(subscriptions_);
    view->IsPausing
        .Subscribe([this](const bool& pausing) {
          PlayPauseIndicator* indicator = PlayPauseIndicator::Instance();
          // The indicator follows the pause only during a run that is not yet won: InitStage
          // clears isPlaying, and the first success state sets isComplete.
          if (!isPlaying || isComplete || !indicator) return;
          // forceHidePauseBtn holds back the pause sign alone. Resuming is still passed on, so a
          // sign that is already showing can go away.
          if (!pausing) {
            indicator->ToResume();
          } else if (!forceHidePauseBtn) {
            indicator->ToPause();
          }
        })
        .AddTo(subscriptions_);
    view->IsTouchStage
        .Subscribe([this](const bool& touched) {
          CommandPanelTab* panel = commandPanelTab.get();
          if (!panel) return;
          if (touched) {
            panel->ToInvisibleGamePlayButton();
          } else {
            panel->ToVisibleGamePlayButton();
          }
        })
        .AddTo(subscriptions_);
    view->CurrentState.Subscribe([this](const GameState& state) { OnState(state); }).AddTo(subscriptions_);
    view->CurrentStar.SubscribeChanges([this](const bool& star) { OnStar(star); }).AddTo(subscriptions_);
  }
  if (CommandPanelTab* panel = commandPanelTab.get()) {
    panel->currentTabState.SubscribeChanges([this](const TabState& tab) { OnTabChange(tab); }).AddTo(subscriptions_);
    panel->OnShotClick.Subscribe([this](Component*) { StartShotMode(kShotWipeSeconds); }).AddTo(subscriptions_);
    panel->OnShotShutterButtonClick.Subscribe([this](Component*) { TakeSnapShot(); }).AddTo(subscriptions_);
    panel->OnPlusButtonClick.Subscribe([this](Component*) { OnPlusButton(); }).AddTo(subscriptions_);
    panel->OnShotBackButtonClick.Subscribe([this](Component*) { CancelShotMode(); }).AddTo(subscriptions_);
    panel->OnThumnbnailBgClick.Subscribe([this](Component*) { CancelShotMode(); }).AddTo(subscriptions_);
    panel->OnRemoveButtonClick.Subscribe([this](Component*) { RemoveCommand(); }).AddTo(subscriptions_);
    panel->OnPlayButtonClick.Subscribe([this](Component*) { OnPlayButtonClick(); }).AddTo(subscriptions_);
    panel->OnAButtonClick.Subscribe([this](Component*) { OnButtonProgram(true); }).AddTo(subscriptions_);
    panel->OnBButtonClick.Subscribe([this](Component*) { OnButtonProgram(false); }).AddTo(subscriptions_);
  }
  if (PreviewUI* preview = previewUI.get()) {
    preview->changeObserver
        .Subscribe([this](const StateModel::PreviewUI& change) { OnPreviewChange(change); })
        .AddTo(subscriptions_);
    preview->OnPreviewBackButtonClick.Subscribe([](PreviewUI*) { StateManager::Instance().Goto(State::StageSelect); })
        .AddTo(subscriptions_);
    preview->OnPreviewPlayButtonClick
        .Subscribe([this](PreviewUI*, const PreviewEventArgs& args) { OnPreviewPlay(args.useHelp); })
        .AddTo(subscriptions_);
  }
}

// ---- Entry and exit ----

void MainGameView::EnterAction(const StateOptions& options, std::function<void()> callback) {
  active_ = true;
  if (GameViewController* view = gameViewController.get()) view->SetIsCanRotateCam(false);
  if (PreviewUI* preview = previewUI.get()) preview->swipeDisabled = false;
  const Stage* given = nullptr;
  if (options) {
    auto it = options->find("stage");
    // The pointer form of any_cast gives null instead of throwing when the value has another type,
    // so a wrongly typed "stage" is treated like a missing one.
    if (it != options->end()) given = std::any_cast<Stage>(&it->second);
  }
  if (given) {
    if (GameViewScaler* scaler = gameViewScaler.get()) scaler->ToStartGameSize(false);
    // InitStage must come before the intro, because the intro shows the preview of the member
    // stage, which is assigned there.
    InitStage(*given, false, false);
    StartIntroAnimation();
  } else {
    // Entered without a stage, the view takes the one it already holds and goes straight to the
    // columns without a preview. The help setting, otherwise chosen in the preview, comes from the
    // user's general one.
    InitStage(stage, false, false);
    InitUIAtDevelopment();
    UserModel::setTutorial(stage, UserModel::help());
    if (CommandPanelTab* panel = commandPanelTab.get()) panel->ShowShotButton(0);
  }
  if (callback) callback();
}

void MainGameView::ExitAction(std::function<void()> callback) {
  // Whatever was started for the stage now left must not finish on the next screen.
  ++setupCount_;
  active_ = false;
  // The raised number makes late callbacks drop out, but a running orbit or tween would still move
  // the camera, the view or the columns, so these are stopped as well.
  orbit_.Dispose();
  gameViewScalerTweener.Kill();
  commandPanelMoveTweener.Kill();
  if (PreviewUI* preview = previewUI.get()) {
    preview->HideUI();
    preview->swipeDisabled = true;
  }
  GameViewController* view = gameViewController.get();
  if (view) view->AdditionalCodeLoadCount = 0;
  if (ModalWindow* modal = modalWindow.get()) modal->Hide();
  ResetTutorialUI();
  SetEffectVolume(view, 0);
  if (CommandPanelTab* panel = commandPanelTab.get()) panel->Reset();
  if (WebCamController* webCam = webCamController.get()) webCam->Hide();
  // The 2D root stays off until StartIntroAnimation or InitUIAtDevelopment switches it on again;
  // ShowContent brings back only the controller's object.
  if (GameObject* root = root2d.get()) root->SetActive(false);
  if (view) view->Reset();
  if (callback) callback();
}

void MainGameView::ShowContent() {
  if (GameViewController* view = gameViewController.get()) view->gameObject()->SetActive(true);
}

void MainGameView::InitUIAtDevelopment() {
  if (GameObject* root = root2d.get()) root->SetActive(true);
  if (StageName* label = stageName.get()) label->gameObject()->SetActive(false);
  if (GameViewScaler* scaler = gameViewScaler.get()) scaler->ToStartGameSize(false);
  if (CommandPanelTab* panel = commandPanelTab.get()) panel->ToDefaultState();
}

// ---- Stage set-up ----

void MainGameView::InitStage(Stage stg, bool restoreCommand, bool isResetTutorial) {
  // Serves two cases. With restoreCommand it prepares a retry: the recorded commands stay and the
  // columns are redrawn from them. Without it the stage starts afresh with no commands, ready for
  // the preview. The number is raised first, so callbacks still waiting from the earlier set-up no
  // longer match.
  ++setupCount_;
  SoundManager::Instance().StopSound("complete");
  stage = stg;
  ApplicationGlobal::tempStage = stg;
  isPlaying = false;
  // Taken as a preview until the restore branch below says otherwise. StartGame clears the flag
  // too, and its orbit callback gives up if a new set-up has raised it again.
  isPreview = true;
  isComplete = false;
  ModalWindow* modal = modalWindow.get();
  if (modal) modal->UpdateTimeReplayButton(false);

  // The script object is reset but kept. Only StartGame makes a new one, so a retry, which does
  // not pass through StartGame, goes on with the same script and can restart its last part.
  if (currentTutorial) currentTutorial->Reset();
  Log(std::string(">>>>>>> InitStage:") + (isResetTutorial ? "True" : "False") + "----" +
      (currentTutorial ? "TutorialBase" : "null"));
  if (isResetTutorial && currentTutorial) currentTutorial->RestartEndOfTutorial();

  gameViewScalerTweener.Kill();
  // The preview's stage is kept equal to the view's, because OnPreviewChange copies it back into
  // the view after a swipe.
  if (PreviewUI* preview = previewUI.get()) preview->currentStage = stg;

  CommandPanelTab* panel = commandPanelTab.get();
  GameViewController* view = gameViewController.get();
  GameViewScaler* scaler = gameViewScaler.get();
  if (restoreCommand) {
    RestoreCurrentCode();
    if (scaler) scaler->ToNormalGameSize(false);
    if (panel) {
      panel->StartIntroAnimation();
      panel->EnablePlay(false);
      panel->EnableShot();
      panel->RestoreScriptColor();
    }
    ShowHintButton();
    if (view) view->SetIsCanRotateCam(true);
    isPreview = false;
  } else {
    if (StageName* label = stageName.get()) label->gameObject()->SetActive(false);
    // Emptying the model is what makes the start fresh: the columns are redrawn from it, so
    // commands left here would come back with the next redraw.
    VexbitModel::Instance().Reset();
    if (panel) panel->Reset();
    if (scaler) scaler->ToStartGameSize(false);
    if (BaseButton* hint = hintButton.get()) hint->Hide();
    if (panel) panel->ReadyABButton();
    if (PreviewUI* preview = previewUI.get()) preview->UpdateUI(stage);
    continuousCommandEnterMode = false;
    if (panel) panel->HidePlusButton();
  }

  // From here on both cases are alike: whatever a tutorial, a shot or a result window may have
  // left behind is put back before the stage is built.
  if (view) view->AdditionalCodeLoadCount = 0;
  ResetTutorialUI();
  TutorialModel::Instance().currentMarbo6Count = 0;
  disabledSnapShot = false;
  disabledCanceShotMode_ = false;
  if (Effect* effect = Effect::instance()) effect->HideTransparentOverlay();
  UpdateAutoModeText();
  if (modal) modal->Hide();
  if (BaseButton* menu = backToTopButton.get()) menu->Show();
  if (WebCamController* webCam = webCamController.get()) {
    webCam->EndShot();
    webCam->ResetParser();
  }
  commandPanelMoveTweener.Kill();
  if (panel) {
    panel->ChangePanel(true);
    panel->ToGameState(kColumnsToGameSeconds);
    panel->UpdateTabVisible(stg);
  }
  if (view) {
    // The order matters: the view is cleared of the last run first and then given the stage. A
    // retry needs this too, since the run has changed the scene.
    view->Reset();
    view->SetStage(stage);
  }
}

// Undoes what a tutorial may have changed on the screen. It is called both on exit and in each
// set-up, so it has to work when no tutorial has run.
void MainGameView::ResetTutorialUI() {
  if (Routes* r = routes.get()) r->Hide();
  ViewUtils::BackObjects();
  ViewUtils::HideAllTutorialDialog();
  HideAllTutorialAttentions();
  // This also concerns the timers started in OnState and OnButtonProgram, whose callbacks do not
  // compare the set-up number themselves.
  ViewUtils::UnsetAllTimer();
  if (CommandPanelTab* panel = commandPanelTab.get()) panel->EnableDeactiveTab(-1);
  ViewUtils::MainCameraToDefault();
  // Goes through the setter rather than the field, so that the panel's button is enabled again
  // together with the flag.
  SetDisabledBackButton(false);
  forceHidePauseBtn = false;
  DisposeRemoveCommandDisposable();
}

bool MainGameView::IsPracticeRunning() const {
  // A practice hands the window's buttons over to its ending only when this play started it: a retried play has
  // reset the script without starting it again, and its window shows the buttons unaided.
  return TutorialModel::Instance().IsPracticeStage(stage) && currentTutorial && currentTutorial->IsStarted();
}

void MainGameView::ResetTutorial() {
  if (currentTutorial) currentTutorial->Reset();
}

void MainGameView::StartIntroAnimation(std::function<void()> /*callback*/) {
  if (CommandPanelTab* panel = commandPanelTab.get()) {
    panel->ClearCommandText(-1);
    panel->ToDefaultState();
  }
  // ExitAction switched this root off, so it has to be on before the preview can be seen.
  if (GameObject* root = root2d.get()) root->SetActive(true);
  if (PreviewUI* preview = previewUI.get()) {
    // Hidden first, so that the previous stage's preview does not stay in sight during the 0.2 s
    // before the new one appears.
    preview->Hide();
    preview->ShowUI(stage, kPreviewShowDelay);
  }
}

void MainGameView::ShowHintButton() {
  if (BaseButton* hint = hintButton.get()) {
    hint->Show();
    ViewUtils::FadeSlideImage(hint, 0, -20, 0.4f, 0.1f);
  }
}

void MainGameView::UpdateAutoModeText() {
  // Outside debug mode the panel is left untouched. Set-up and swiping both call this, so a
  // changed autoCommandMode shows at the next stage change at the latest.
  if (!ApplicationGlobal::IsDebug) return;
  CommandPanelTab* panel = commandPanelTab.get();
  if (!panel) return;
  if (ApplicationGlobal::autoCommandMode) {
    panel->ShowAutoPanel();
  } else {
    panel->HideAutoPanel();
  }
}

// ---- Preview ----

void MainGameView::OnPreviewChange(StateModel::PreviewUI change) {
  // Only a swipe changes the stage. The preview has already moved on by then, so its currentStage
  // is the new one and is copied to the two places that must agree with it.
  if (change != StateModel::PreviewUI::NEXT && change != StateModel::PreviewUI::PREV) return;
  if (PreviewUI* preview = previewUI.get()) stage = preview->currentStage;
  ApplicationGlobal::tempStage = stage;
  UpdateAutoModeText();
  if (CommandPanelTab* panel = commandPanelTab.get()) panel->UpdateTabVisible(stage);
}

void MainGameView::OnPreviewPlay(bool useHelp) {
  TutorialModel::Instance().Reset();
  // The choice of help has to be stored before StartGame, which reads it through IsGuidedWithHelp
  // to decide whether a script runs.
  UserModel::setTutorial(stage, useHelp);
  StartGame();
}

// ---- Start of play ----

void MainGameView::StartGame() {
  if (PreviewUI* preview = previewUI.get()) {
    preview->swipeDisabled = true;
    preview->HideUI();
  }
  GameViewController* view = gameViewController.get();
  if (view) view->AdditionalCodeLoadCount = 0;
  Play("gameBGM1");
  // Must be false before the orbit ends, as the orbit's callback stops at a view that is still in
  // preview.
  isPreview = false;

  TutorialModel& tutorials = TutorialModel::Instance();
  // Both answers are taken once and copied into the callbacks, so the columns and the script that
  // starts later work from the same decision.
  const bool isTutorial = IsGuidedWithHelp();
  const bool isPractice = tutorials.IsPracticeStage(stage);
  Log(std::string(">>>>>>>> StartGame:") + (isTutorial ? "True" : "False"));
  if (!view) return;

  // The orbit lasts 3 s, in which the player may leave. If it starts under number 4 and ExitAction
  // raises the count to 5, the callback still holds 4 and the rest of the start is dropped.
  const int setup = setupCount_;
  // An orbit still running from an earlier start is ended, so that two of them do not turn the
  // camera at once.
  orbit_.Dispose();
  orbit_ = view->RotateAround(kOrbitSeconds, Ease::InOutExpo, [this, setup, isTutorial, isPractice] {
    if (!IsCurrent(setup) || isPreview) return;
    if (StageName* label = stageName.get()) label->gameObject()->SetActive(true);
    if (GameViewScaler* scaler = gameViewScaler.get()) {
      // The script or the route waits for the end of this scaling, while the columns below move in
      // alongside it. A script therefore starts on a view that has its final size. The number is
      // checked again because the scaling takes time too.
      gameViewScalerTweener = scaler->ToNormalGameSize(true, [this, setup, isTutorial, isPractice] {
        if (!IsCurrent(setup)) return;
        if (isTutorial || isPractice) {
          // The old script is reset while it still exists, since the assignment on the next line
          // destroys it.
          ResetTutorial();
          currentTutorial = GetTutorialInstance(stage);
          if (currentTutorial) currentTutorial->StartTutorialSequence();
        } else if (Routes* r = routes.get(); r && r->HasRoute(stage)) {
          // A route is shown only on stages that are neither guided nor practice; there the script
          // takes its place.
          ViewUtils::ShowRoute(gameViewController.get(), r->GetRoute(stage), stage);
        }
      });
    }
    if (CommandPanelTab* panel = commandPanelTab.get()) {
      panel->UpdateText(stage);
      commandPanelMoveTweener = panel->StartIntroAnimation();
      panel->ReadyTab(isTutorial);
    }
    // ExitAction and the step to a next stage set the effects to 0. Here they come back at 0.8, or
    // stay at 0 if the user has turned the sound off.
    SetEffectVolume(gameViewController.get(), UserModel::sound() ? kGameVolume : 0);
    ShowHintButton();
    // The clock starts after the orbit, so the intro does not count. A retry does not come through
    // here, so the time of failed runs is included in the time to clear.
    startTime = Time::time();
    GAManager::Send("Stage", "Play", StageInfo::GetGAStageLabel(stage), -1);
  });
}

std::unique_ptr<TutorialBase> MainGameView::GetTutorialInstance(Stage stage) {
  return MakeTutorialScript(this, stage);
}

// ---- Run ----

void MainGameView::OnPlayButtonClick() {
  // Stays true until the next InitStage. The menu, the hint, the A and B buttons, the pause sign
  // and the saving of stars all depend on it.
  isPlaying = true;
  const bool flag = IsGuidedWithHelp();
  Log(std::string(">>>>>>> OnPlayButtonClick:") + (flag ? "True" : "False"));
  // InitStage switched the window's replay button off; on a guided stage it stays off during the
  // run.
  if (!flag)
    if (ModalWindow* modal = modalWindow.get()) modal->UpdateTimeReplayButton(true);
  PlayGame();
}

void MainGameView::PlayGame() {
  Play("gameBGM2");
  SoundManager::Instance().PlaySound("whistle");
  CommandPanelTab* panel = commandPanelTab.get();
  if (panel) panel->ToGamePlayState();
  GameViewController* view = gameViewController.get();
  if (!view) return;
  const VexbitModel& model = VexbitModel::Instance();
  // An empty column is not handed over, so for it the controller keeps what the set-up left there.
  if (model.HasProgramCommand()) view->SetVexbits(model.GetProgramCommands());
  if (model.HasACommand()) view->SetAVexbits(model.GetACommands());
  if (model.HasBCommand()) view->SetBVexbits(model.GetBCommands());
  if (WebCamController* webCam = webCamController.get()) webCam->Pause();
  // Marks the run as belonging to this set-up. OnStar compares the two numbers before it saves
  // anything.
  runSetup_ = setupCount_;
  const int setup = setupCount_;
  // Build waits for the view to reach its playing size; without a scaler the same function is
  // called directly. The camera is only paused before that, and its shot is ended here.
  auto start = [this, setup] {
    if (!IsCurrent(setup)) return;
    if (WebCamController* webCam = webCamController.get()) webCam->EndShot();
    if (CommandPanelTab* p = commandPanelTab.get()) p->ReadyExecute(-1);
    if (GameViewController* v = gameViewController.get()) v->Build();
  };
  if (GameViewScaler* scaler = gameViewScaler.get()) {
    scaler->ToNormalGameSize(true, start);
  } else {
    start();
  }
}

void MainGameView::OnButtonProgram(bool isA) {
  const VexbitModel& model = VexbitModel::Instance();
  const bool has = isA ? model.HasACommand() : model.HasBCommand();
  GameViewController* view = gameViewController.get();
  // During a run the press interrupts it with the column's commands. Before a run, or with an
  // empty column, the button does no more than open the tab, which happens in both cases at the
  // end.
  if (isPlaying && has && view) {
    // If A has just ended and B is pressed within 0.2 s, the waiting return to the program tab
    // would pull the panel away from B, so it is cancelled.
    tabButtonDisposable_.Dispose();
    const int setup = setupCount_;
    view->InterruptActions(isA ? model.GetACommands() : model.GetBCommands(), isA ? "A" : "B",
                           [this, isA, setup] {
                             if (setup != setupCount_) return;
                             // Two waits start side by side when the interrupt ends: one redraws
                             // the column from the model and readies it again, the other returns
                             // to the program tab. Only the second is kept in a handle, since only
                             // that one must yield to a new press.
                             ViewUtils::SetTimer(readyDelay_, [this, isA] {
                               if (isA) {
                                 RestoreCurrentCodeA();
                               } else {
                                 RestoreCurrentCodeB();
                               }
                               if (CommandPanelTab* panel = commandPanelTab.get()) panel->ReadyExecute(isA ? 1 : 2);
                             });
                             tabButtonDisposable_ = ViewUtils::SetTimer(kTabReturnDelay, [this] {
                               if (CommandPanelTab* panel = commandPanelTab.get()) panel->ShowTab(0, kTabSwitchSeconds);
                             });
                           });
  }
  // Tab 0 is the program, 1 is A and 2 is B; ReadyExecute above uses the same 1 and 2.
  if (CommandPanelTab* panel = commandPanelTab.get()) panel->ShowTab(isA ? 1 : 2, kTabSwitchSeconds);
}

// ---- Menu and hint ----

void MainGameView::OnMenuButton() {
  ModalWindow* modal = modalWindow.get();
  if (!modal) return;
  // Outside a run there is nothing to pause. The answer arrives later, so the CANCEL case tests
  // isPlaying again before it ends the pause.
  if (isPlaying)
    if (GameViewController* view = gameViewController.get()) view->PauseStart();
  modal->Show(ModalWindow::GAME_MENU).Subscribe([this](const Result& answer) {
    // Fetched anew instead of captured, because the window may have gone by the time the answer
    // comes.
    ModalWindow* m = modalWindow.get();
    switch (answer) {
      case Result::CANCEL:
        if (isPlaying)
          if (GameViewController* view = gameViewController.get()) view->PauseEnd();
        break;
      case Result::MAP:
        ResetTutorial();
        StateManager::Instance().Goto(State::StageSelect);
        break;
      case Result::HOME:
        StateManager::Instance().Goto(State::Title);
        break;
      case Result::REPLAY:
        // The test has to come before InitStage, which clears isPlaying. The set-up keeps the
        // commands, so the player gets the same program back to change or run again.
        if (isPlaying) {
          if (PlayPauseIndicator* indicator = PlayPauseIndicator::Instance()) indicator->ToResume();
          InitStage(stage, true, IsGuidedWithHelp());
          Play("gameBGM1");
        }
        break;
      default:
        break;
    }
    if (m) m->HideTopMenu();
  });
}

void MainGameView::OnHintButton() {
  ModalWindow* modal = modalWindow.get();
  if (!modal) return;
  if (isPlaying)
    if (GameViewController* view = gameViewController.get()) view->PauseStart();
  // The content is prepared before the window opens around it. As with the menu, the run is paused
  // meanwhile and goes on after CANCEL.
  if (HintContent* content = hintContent.get()) content->ShowContent();
  modal->Show(ModalWindow::HINT_WINDOW).Subscribe([this](const Result& answer) {
    if (answer == Result::CANCEL && isPlaying)
      if (GameViewController* view = gameViewController.get()) view->PauseEnd();
    if (ModalWindow* m = modalWindow.get()) m->HideTopMenu();
  });
}

// ---- Results ----

void MainGameView::OnState(GameState state) {
  switch (state) {
    case GameState::SUCCESS_1: {
      // Set first, so that pause changes during the goal sequence no longer bring up the pause
      // sign. The progress is saved right after it and not in the timer, so leaving within that
      // second does not lose the cleared stage.
      isComplete = true;
      if (UserModel::hasTutorial(stage)) UserModel::DoneTutorial(stage);
      UserModel::ClearStage(stage);
      ViewUtils::SetTimer(kSuccessMusicDelay, [this] {
        SoundManager::Instance().StopBGM(true);
        SoundManager::Instance().PlaySound("complete");
        HideUIAnimation();
      });
      // The cast cuts off the fraction: a start at 10.0 and a goal at 95.7 are sent as 85 seconds.
      const auto seconds = static_cast<int64_t>(Time::time() - startTime);
      GAManager::Send("Stage", "Clear", StageInfo::GetGAStageLabel(stage), seconds);
      break;
    }
    case GameState::SUCCESS_2:
      // The window stops before its buttons while a guided stage or a practice started by this
      // play still has part of its script to come; the script then takes over. Once the tutorial
      // counts as ended, the buttons appear unaided.
      ShowCompleteModal(kCompleteDelay, (IsGuidedWithHelp() || IsPracticeRunning()) &&
                                            !TutorialModel::Instance().IsEnd(stage));
      break;
    case GameState::FAIL:
      ShowFailureModal();
      break;
    default:
      break;
  }
}

// A star counts only for the run of the present set-up. If a run began under number 7 and a retry
// raises the count to 8, a late star is ignored until PlayGame stores 8.
void MainGameView::OnStar(bool star) {
  // The star is saved as soon as it is earned, so that leaving during the goal sequence keeps it.
  if (star && isPlaying && runSetup_ == setupCount_ && active_) UserModel::StarStage(stage);
}

void MainGameView::ShowCompleteModal(float delay, bool stopBeforeButton) {
  ModalWindow* modal = modalWindow.get();
  if (!modal) return;
  // The last stage is tested first, so it leads to the ending even if a following stage is found.
  // The default "noNext" remains when neither test holds.
  std::string opts = "noNext";
  if (StageInfo::isLastStage(stage)) {
    opts = "goEnding";
  } else if (StageInfo::HasNextStageFromAll(stage)) {
    opts = "";
  }
  GameViewController* view = gameViewController.get();
  const bool getStar = view && view->CurrentStar.Value();
  // Covers a star that OnStar did not save; the test avoids saving it a second time.
  if (getStar && !UserModel::IsStared(stage)) UserModel::StarStage(stage);
  ModalWindowOptions options{{"opts", opts},
                             {"getStar", getStar},
                             {"isMix", StageInfo::IsSnackType(stage, GameViewUtil::SnackType::MIXED)},
                             {"stopBeforeButton", stopBeforeButton}};
  if (BaseButton* hint = hintButton.get()) hint->Hide();
  if (BaseButton* menu = backToTopButton.get()) menu->Hide();
  modal->Show(ModalWindow::GAME_COMPLETE_CONFIRM, options, delay).Subscribe([this](const Result& answer) {
    switch (answer) {
      case Result::HOME:
        // HOME leads to the stage map from this window, whereas in the game menu it leads to the
        // title.
        StateManager::Instance().Goto(State::StageSelect);
        if (ModalWindow* m = modalWindow.get()) m->Hide();
        break;
      // Unlike REPLAY in the game menu, this one starts afresh: GoToNextStage(0) keeps the stage
      // but goes back to its preview, and the commands are emptied.
      case Result::REPLAY:
      case Result::NEXT:
        // Opened over another screen (the developer's complete button), the window only closes: setting a stage
        // up there would leave the game screen's parts over that screen.
        if (StateManager::Instance().currentStateKey == State::Game) GoToNextStage(answer == Result::NEXT ? 1 : 0);
        if (ModalWindow* m = modalWindow.get()) m->Hide();
        break;
      case Result::GO_ENDING:
        StateManager::Instance().Goto(State::Ending);
        break;
      default:
        break;
    }
  });
}

void MainGameView::ShowTutorialCompleteModal() { ShowCompleteModal(kCompleteDelay, true); }

void MainGameView::ShowFailureModal() {
  ModalWindow* modal = modalWindow.get();
  GameViewController* view = gameViewController.get();
  if (!modal || !view) return;
  // Read once, when the window opens, so the window does not follow later movement.
  const Vector3 at = view->GetZubzubPosition();
  modal->Show(ModalWindow::RETRY_NOTIFICATION, Vector2(at.x, at.y)).Subscribe([this](const Result& answer) {
    ModalWindow* m = modalWindow.get();
    if (answer == Result::MAP) {
      ResetTutorial();
      if (m) m->Hide();
      StateManager::Instance().Goto(State::StageSelect);
    } else if (answer == Result::CANCEL) {
      // CANCEL is the retry in this window: the stage is set up again with its commands kept, and
      // the music returns from the run's tune to the one for building.
      if (m) m->Hide();
      InitStage(stage, true, IsGuidedWithHelp());
      Play("gameBGM1");
    }
  });
}

void MainGameView::GoToNextStage(int stageDiff) {
  if (PreviewUI* preview = previewUI.get()) preview->swipeDisabled = false;
  GameViewController* view = gameViewController.get();
  if (view) view->SetIsCanRotateCam(false);
  // 0 repeats the stage. Any other value moves on by one stage, whatever its size.
  if (stageDiff != 0) {
    stage = StageInfo::GetNextStageFromAll(stage);
    SetEffectVolume(view, 0);
  }
  SoundManager::Instance().StopSound("complete");
  Play("stageSelectBGM");
  if (GameViewScaler* scaler = gameViewScaler.get()) scaler->ToStartGameSize(false);
  // The same path as entering with a stage: the small view size, a set-up without commands, then
  // the preview. The stage has to be chosen before it.
  InitStage(stage, false, false);
  StartIntroAnimation();
  if (CommandPanelTab* panel = commandPanelTab.get()) panel->Reset();
}

void MainGameView::HideUIAnimation() {
  if (CommandPanelTab* panel = commandPanelTab.get()) panel->StartOutroAnimation();
  if (GameViewScaler* scaler = gameViewScaler.get()) scaler->ToStartGameSize(true);
}

// ---- Developer operations ----

void MainGameView::DebugComplete() {
  UserModel::ClearStage(stage);
  HideUIAnimation();
  // No delay and no stop before the buttons, because neither a goal sequence nor a script is
  // running to wait for.
  ShowCompleteModal(0, false);
  if (StageInfo::IsSnackType(stage, GameViewUtil::SnackType::MIXED)) UserModel::StarStage(stage);
}

void MainGameView::DebugUncomplete() {
  UserModel::UnclearStage(stage);
  UserModel::CloseStage(stage);
  UserModel::ResetDoneTutorial(stage);
  // Follows the chain until Stage::NONE. With X, Y, Z in a row, calling it on X takes back and
  // closes all three, while the finished tutorial is forgotten for X alone.
  for (Stage next = StageInfo::GetNextStage(stage); next != Stage::NONE; next = StageInfo::GetNextStage(next)) {
    UserModel::UnclearStage(next);
    UserModel::CloseStage(next);
  }
  // Forced, so that on the map itself the map is entered again and redrawn.
  StateManager::Instance().Goto(State::StageSelect, MakeStateOptions({{"force", std::any(true)}}));
}

// ---- Redrawing the columns ----

void MainGameView::RestoreCurrentCodeProgram() {
  // VexbitModel holds the commands and the panel only displays them, so a column can be rebuilt
  // from the model at any time.
  if (CommandPanelTab* panel = commandPanelTab.get())
    panel->AddCommandTextWithNoAction(TabState::PROGRAM, VexbitModel::Instance().GetProgramCommands());
}

void MainGameView::RestoreCurrentCodeA() {
  if (CommandPanelTab* panel = commandPanelTab.get())
    panel->AddCommandTextWithNoAction(TabState::A, VexbitModel::Instance().GetACommands());
}

void MainGameView::RestoreCurrentCodeB() {
  if (CommandPanelTab* panel = commandPanelTab.get())
    panel->AddCommandTextWithNoAction(TabState::B, VexbitModel::Instance().GetBCommands());
}

// Used when a retry is set up. The parts are separate because the end of an interrupt redraws just
// its own column, A or B.
void MainGameView::RestoreCurrentCode() {
  RestoreCurrentCodeProgram();
  RestoreCurrentCodeA();
  RestoreCurrentCodeB();
}
