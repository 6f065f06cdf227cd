#include "screens/IntroState.h"

#include "core/audio/SoundManager.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/flow/StateManager.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "core/ui/GestureInfo.h"
#include "core/ui/InputEventArgs.h"
#include "core/ui/InputManager.h"
#include "core/userdata/UserModel.h"
#include "engine/rx/TimerScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/SlideShow.h"

void IntroState::Init(const StateOptions& options) {
  BaseState::Init(options);
  subscriptions_.Clear();
  if (BaseButton* button = skipButton.get()) subscriptions_.Add(button->onClick.Subscribe([this] { Skip(); }));
  if (BaseButton* button = nextButton.get()) subscriptions_.Add(button->onClick.Subscribe([this] { Next(); }));
  slideList = {slide1, slide2, slide3};
  ReadyImages();
}

void IntroState::OnEnter(const StateOptions& /*options*/) {
  ApplicationGlobal::tempStage = GameViewUtil::Stage::NONE;
  if (root2d) root2d->SetActive(true);
  ShowContent();
  CompleteEnter();
  StartSlide();
  swipeSubscription_.Dispose();
  swipeSubscription_ = InputManager::Instance().OnSwipe.Subscribe(
      [this](InputManager* sender, const InputEventArgs& e) { OnSwipe(sender, e); });
  SoundManager::Instance().PlayBGM("intro");
}

void IntroState::OnExit(const StateOptions& /*options*/) {
  swipeSubscription_.Dispose();
  StopTimer();
  UserModel::SetIntroWatched(true);
  if (root2d) root2d->SetActive(false);
  HideContent();
  CompleteExit();
}

void IntroState::ShowContent() {
  if (background) background->SetActive(true);
  if (stageBg) stageBg->SetActive(true);
}

void IntroState::HideContent() {
  BaseState::HideContent();
  if (settingButton) settingButton->Hide();
  if (background) background->SetActive(false);
  if (stageBg) stageBg->SetActive(false);
}

void IntroState::ReadyImages() { SlideShow::Park(slideList, defaultX); }

void IntroState::StartSlide() {
  slideIndex = -1;
  ReadyImages();
  StopTimer();
  ViewUtils::FadeImage(overlay.get(), kBackdropAlpha, kBackdropFadeSeconds, 0, [self = MakeRef(this)] {
    if (!self) return;
    self->SlideItem();
    self->StartTimer(self->interval);
  });
  for (BaseButton* button : {skipButton.get(), nextButton.get()}) {
    if (!button) continue;
    button->Show();
    ViewUtils::FadeInImage(button, kButtonFadeInSeconds, 0, {}, true);
  }
}

void IntroState::SlideItem() {
  const int old = slideIndex++;
  if (old == static_cast<int>(slideList.size()) - 1) {
    Skip();
  } else if (slideIndex < static_cast<int>(slideList.size())) {
    SlideShow::MoveIn(slideList[static_cast<size_t>(slideIndex)]);
  }
}

void IntroState::Next() {
  SlideItem();
  StartTimer(interval);
}

void IntroState::Skip() {
  StopTimer();
  SlideShow::MoveOut(slideList, defaultX, [self = MakeRef(this)] {
    if (!self) return;
    ViewUtils::FadeImage(self->overlay.get(), 0, kFadeOutSeconds, 0,
                         [] { StateManager::Instance().Goto(StateModel::State::StageSelect); });
  });
  for (BaseButton* button : {skipButton.get(), nextButton.get()})
    if (button) ViewUtils::FadeImage(button, 0, kFadeOutSeconds);
}

void IntroState::OnSwipe(InputManager* /*sender*/, const InputEventArgs& e) {
  if (e.info && e.info->direction == "horizontal" && e.info->swipeValue > 0) Next();
}

void IntroState::OnDestroy() {
  StopTimer();
  swipeSubscription_.Dispose();
  subscriptions_.Dispose();
}

void IntroState::StartTimer(float first) {
  slideTimer_.Dispose();
  slideTimer_ = Interval(first, interval, [this] { SlideItem(); });
}

void IntroState::StopTimer() {
  slideTimer_.Dispose();
  slideTimer_ = {};
}
