/*
 * Drives the title screen: entry shows the logo and the start button slightly staggered, a press
 * on start switches screens, and quick logo taps lead to the unlock confirm. The tap count is
 * shared by the tap handler and a timer that clears it. The timer and the click handlers hold a
 * plain pointer to the screen, so OnDestroy must cancel them.
 */
#include "screens/TitleState.h"

#include "core/audio/SoundManager.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/flow/StateManager.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "core/ui/UserCameraOverlay.h"
#include "core/userdata/UserModel.h"
#include "engine/log/Log.h"
#include "engine/rx/TimerScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/windows/ModalWindow.h"

void TitleState::Init(const StateOptions& options) {
  BaseState::Init(options);
  subscriptions_.Clear();
  if (BaseButton* start = gameStartButton.get()) subscriptions_.Add(start->onClick.Subscribe([this] { OnStart(); }));
  if (Image* image = logo.get()) titleButton = MakeRef(image->gameObject()->GetComponent<BaseButton>());
  if (BaseButton* button = titleButton.get()) subscriptions_.Add(button->onClick.Subscribe([this] { OnLogoTap(); }));
}

void TitleState::OnEnter(const StateOptions& /*options*/) {
  // While this stays NONE, Map::ScrollTo does not move the map.
  ApplicationGlobal::tempStage = GameViewUtil::Stage::NONE;
  CompleteEnter();
  if (root2d) root2d->SetActive(true);
  ShowContent();
  ViewUtils::ShowCommonAnimation(logo.get(), kShowSeconds);
  ViewUtils::ShowCommonAnimation(gameStartButton.get(), kShowSeconds, kStartButtonDelay);
  SoundManager::Instance().PlayBGM("titleBGM");
  ApplicationGlobal::CheckPermission(userCameraOverlay.get());
}

void TitleState::OnExit(const StateOptions& /*options*/) {
  ViewUtils::HideCommonAnimation(logo.get(), kShowSeconds);
  // Both hides take 0.15 s, so one callback is enough to end the exit; it first checks that the
  // screen still exists.
  ViewUtils::HideCommonAnimation(gameStartButton.get(), kShowSeconds, [self = MakeRef(this)] {
    if (!self) return;
    if (self->root2d) self->root2d->SetActive(false);
    self->HideContent();
    self->CompleteExit();
  });
}

void TitleState::ShowContent() {
  BackdropState::ShowContent();
  if (settingButton) settingButton->Show();
}

void TitleState::HideContent() {
  BackdropState::HideContent();
  if (settingButton) settingButton->Hide();
}

void TitleState::WaitReset() { clickCount = 0; }

void TitleState::ShowDialog() {
  ModalWindow* windows = modalWindow.get();
  if (!windows) {
    LogError("TitleState: no modal window to show the unlock confirm");
    return;
  }
  Ref<ModalWindow> target = MakeRef(windows);
  windows->ShowConfirm(ModalWindow::CONFIRM_UNLOCK).Subscribe([target](const StateModel::ConfirmWindowResult& answer) {
    if (answer == StateModel::ConfirmWindowResult::YES) UserModel::OpenAllStage();
    // The confirm closes whatever the answer.
    if (ModalWindow* open = target.get()) open->HideConfirm();
  });
}

void TitleState::OnDestroy() {
  waitReset_.Dispose();
  subscriptions_.Dispose();
}

void TitleState::OnStart() {
  StateManager::Instance().Goto(UserModel::introWatched() ? StateModel::State::StageSelect : StateModel::State::Intro);
}

void TitleState::OnLogoTap() {
  if (++clickCount > kTapsBeforeConfirm) {
    ShowDialog();
    clickCount = 0;
  }
  // A timer left from the previous tap would clear the count in the middle of a quick series.
  waitReset_.Dispose();
  waitReset_ = Timer(kTapWindowSeconds, [this] { WaitReset(); });
}
