/*
 * Runs the intro slides and leaves for the stage select. The timer, the next button and a swipe
 * all end in SlideItem, which brings in a slide or, past the last one, calls Skip; the skip button
 * calls Skip directly. The button subscriptions last from Init to OnDestroy, the swipe
 * subscription only from OnEnter to OnExit.
 */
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
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void IntroState::Init(const StateOptions& options) {
  SlideShowState::Init(options);
  // Should Init run again, the old subscriptions would otherwise make one tap bring in two slides.
  subscriptions_.Clear();
  if (BaseButton* button = skipButton.get()) subscriptions_.Add(button->onClick.Subscribe([this] { Skip(); }));
  if (BaseButton* button = nextButton.get()) subscriptions_.Add(button->onClick.Subscribe([this] { Next(); }));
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
  StopSlideTimer();
  // Set on leaving rather than in Skip, so that any exit from the screen counts as watched.
  UserModel::SetIntroWatched(true);
  if (root2d) root2d->SetActive(false);
  HideContent();
  CompleteExit();
}

void IntroState::HideContent() {
  SlideShowState::HideContent();
  if (settingButton) settingButton->Hide();
}

void IntroState::ReadyImages() { ParkSlides(); }

void IntroState::StartSlide() {
  StartSlides(interval);
  for (BaseButton* button : {skipButton.get(), nextButton.get()}) {
    if (!button) continue;
    button->Show();
    ViewUtils::FadeInImage(button, kButtonFadeInSeconds, 0, {}, true);
  }
}

void IntroState::SlideItem() {
  if (AdvanceSlide()) Skip();
}

void IntroState::Next() {
  SlideItem();
  // Restarting the timer drops the countdown already running: at the default 2.5 s, a tap 2.4 s in
  // would otherwise be followed by another slide 0.1 s later.
  StartSlideTimer(interval, interval);
}

void IntroState::Skip() {
  MoveSlidesOut([self = MakeRef(this)] {
    if (!self) return;
    ViewUtils::FadeImage(self->overlay.get(), 0, kFadeOutSeconds, 0,
                         [] { StateManager::Instance().Goto(StateModel::State::StageSelect); });
  });
  for (BaseButton* button : {skipButton.get(), nextButton.get()})
    if (button) ViewUtils::FadeImage(button, 0, kFadeOutSeconds);
}

void IntroState::OnSwipe(InputManager* /*sender*/, const InputEventArgs& e) {
  // Other directions, events without info and values of zero or below change nothing.
  if (e.info && e.info->direction == "horizontal" && e.info->swipeValue > 0) Next();
}

void IntroState::OnDestroy() {
  SlideShowState::OnDestroy();
  swipeSubscription_.Dispose();
  subscriptions_.Dispose();
}
