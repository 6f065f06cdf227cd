#include "screens/TitleState.h"

#include "core/audio/SoundManager.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/flow/StateManager.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "core/ui/UserCameraOverlay.h"
#include "core/userdata/UserModel.h"
#include "engine/rx/TimerScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void TitleState::Init(const StateOptions& options) {
  BaseState::Init(options);
  subscriptions_.Clear();
  if (BaseButton* start = gameStartButton.get()) subscriptions_.Add(start->onClick.Subscribe([this] { OnStart(); }));
  if (Image* image = logo.get()) titleButton = MakeRef(image->gameObject()->GetComponent<BaseButton>());
  if (BaseButton* button = titleButton.get()) subscriptions_.Add(button->onClick.Subscribe([this] { OnLogoTap(); }));
}

void TitleState::OnEnter(const StateOptions& /*options*/) {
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
  // Filled in once the modal window manager is in: "confirmUnlock", a yes opens every stage.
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
  waitReset_.Dispose();
  waitReset_ = Timer(kTapWindowSeconds, [this] { WaitReset(); });
}
