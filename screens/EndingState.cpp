#include "screens/EndingState.h"

#include <string>

#include "core/audio/SoundManager.h"
#include "core/catalogue/StageInfo.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/flow/StateManager.h"
#include "core/overlays/Effect.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "core/userdata/UserModel.h"
#include "engine/rx/TimerScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/SlideShow.h"

void EndingState::Init(const StateOptions& options) {
  BaseState::Init(options);
  slideList = {slide1, slide2, slide3};
  SlideShow::Park(slideList, defaultX);
  masterState_.Dispose();
  // Filled in once the certificate is in: its "Hide" calls FadeOutAndReave.
}

void EndingState::OnEnter(const StateOptions& /*options*/) {
  if (root2d) root2d->SetActive(true);
  ShowContent();
  if (Effect* effect = Effect::instance()) effect->HideBlackOverlay();
  SoundManager::Instance().PlayBGM("ending");
  StartSlide();
  CompleteEnter();
}

void EndingState::OnExit(const StateOptions& /*options*/) {
  StopTimer();
  if (root2d) root2d->SetActive(false);
  HideContent();
  CompleteExit();
}

void EndingState::ShowContent() {
  if (background) background->SetActive(true);
  if (stageBg) stageBg->SetActive(true);
}

void EndingState::HideContent() {
  BaseState::HideContent();
  if (settingButton) settingButton->Hide();
  if (background) background->SetActive(false);
  if (stageBg) stageBg->SetActive(false);
  if (skipButton) skipButton->Hide();
  if (announcement) announcement->SetActive(false);
}

void EndingState::StartSlide() {
  slideIndex = -1;
  SlideShow::Park(slideList, defaultX);
  StopTimer();
  ViewUtils::SetImageColorAlphaOne(overlay.get());
  ViewUtils::FadeImage(overlay.get(), kBackdropAlpha, kBackdropFadeSeconds, 0, [self = MakeRef(this)] {
    if (!self) return;
    self->SlideItem();
    self->slideTimer_ = Interval(kInterval, kInterval, [raw = self.get()] { raw->SlideItem(); });
  });
}

void EndingState::SlideItem() {
  if (announcement) announcement->SetActive(false);
  const int old = slideIndex++;
  if (old == static_cast<int>(slideList.size()) - 1) {
    Skip();
  } else if (slideIndex < static_cast<int>(slideList.size())) {
    // Only the third slide's leaving ends the slides, so the index never passes the list.
    SlideShow::MoveIn(slideList[static_cast<size_t>(slideIndex)]);
  }
}

void EndingState::Skip() {
  StopTimer();
  SlideShow::MoveOut(slideList, defaultX, [self = MakeRef(this)] {
    if (!self) return;
    Image* backdrop = self->overlay.get();
    if (StageInfo::IsAllMixComplete()) {
      UserModel::SetMixCertificateShown(true);
      ViewUtils::FadeImage(backdrop, 1, kCoverSeconds, kCoverDelay, [self] {
        if (self) self->ShowAnnouncement();
      });
    } else if (StageInfo::IsMasterMission()) {
      ViewUtils::FadeImage(backdrop, 1, kCoverSeconds, kCoverDelay, [self] {
        if (self) self->ShowMaster();
      });
    } else {
      self->waitTimer_ = Timer(kNoCertificateWait, [self] {
        if (!self) return;
        ViewUtils::FadeImage(self->overlay.get(), 0, kNoCertificateFadeSeconds, 0,
                             [] { StateManager::Instance().Goto(StateModel::State::StageSelect); });
      });
    }
  });
}

void EndingState::FadeOutAndReave() {
  ViewUtils::FadeImage(overlay.get(), 0, kLeaveFadeSeconds, 0, [] {
    ApplicationGlobal::tempStage = GameViewUtil::Stage::NONE;
    StateManager::Instance().Goto(StateModel::State::StageSelect);
  });
}

void EndingState::OnDestroy() {
  StopTimer();
  waitTimer_.Dispose();
  onceClick_.Dispose();
  masterState_.Dispose();
}

void EndingState::ShowAnnouncement() {
  if (announcement) announcement->SetActive(true);
  ViewUtils::ShowCommonAnimation(announcement.get(), kAnnouncementShowSeconds, 0, [self = MakeRef(this)] {
    if (!self || !self->skipButton) return;
    self->onceClick_ = self->skipButton->OnceClick([self] {
      if (self) self->OnAnnouncementSkip();
    });
  });
  if (BaseButton* button = skipButton.get()) {
    button->Show();
    ViewUtils::FadeInImage(button, kSkipFadeInSeconds, kSkipFadeInDelay, {}, true);
  }
}

void EndingState::OnAnnouncementSkip() {
  ViewUtils::FadeImage(skipButton.get(), 0, kAnnouncementFadeOutSeconds);
  ViewUtils::FadeImage(announcement.get(), 0, kAnnouncementFadeOutSeconds, 0, [self = MakeRef(this)] {
    if (!self) return;
    if (StageInfo::IsMasterMission()) {
      self->ShowMaster();
    } else {
      self->FadeOutAndReave();
    }
  });
}

void EndingState::ShowMaster() {
  UserModel::SetMasterCertificateShown(true);
  // Filled in once the certificate is in: Master.Show(kMasterDelay).
}

void EndingState::StopTimer() {
  slideTimer_.Dispose();
  slideTimer_ = {};
}
