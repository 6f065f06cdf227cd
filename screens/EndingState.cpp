/*
 * Plays the ending slides on a timer and, when SlideItem finds no slide left, picks one of three
 * ways out. Skip moves the slides away and, going by StageInfo, leads to the announcement, the
 * master certificate or straight to the stage select. The certificate reports its end through its
 * state, which Init subscribes to. Callbacks that use the screen hold a Ref and test it, because a
 * fade or timer can outlast the screen.
 */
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
#include "screens/windows/Master.h"

void EndingState::Init(const StateOptions& options) {
  SlideShowState::Init(options);
  // A repeated Init drops the earlier subscription first, so one closing of the certificate leaves
  // the screen once.
  masterState_.Dispose();
  if (Master* certificate = master.get())
    masterState_ = certificate->state.SubscribeChanges([self = MakeRef(this)](const std::string& value) {
      if (self && value == "Hide") self->FadeOutAndReave();
    });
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
  StopSlideTimer();
  if (root2d) root2d->SetActive(false);
  HideContent();
  CompleteExit();
}

void EndingState::HideContent() {
  SlideShowState::HideContent();
  if (settingButton) settingButton->Hide();
  if (skipButton) skipButton->Hide();
  if (announcement) announcement->SetActive(false);
}

void EndingState::StartSlide() {
  // The ending comes in over the map's fade to black, so its backdrop starts opaque.
  ViewUtils::SetImageColorAlphaOne(overlay.get());
  StartSlides(kInterval);
}

void EndingState::SlideItem() {
  if (announcement) announcement->SetActive(false);
  if (AdvanceSlide()) Skip();
}

void EndingState::Skip() {
  MoveSlidesOut([self = MakeRef(this)] {
    if (!self) return;
    Image* backdrop = self->overlay.get();
    // The all-clear case is tested first: when both conditions hold, the announcement comes now
    // and OnAnnouncementSkip brings the certificate after it. In either case the backdrop is
    // opaque 1.7 s after the slides have left, 0.7 s of delay plus 1 s of fade.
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
      // With nothing to show, 0.4 s of waiting and 0.3 s of fading lead to the map 0.7 s after the
      // slides have left; tempStage keeps its value on this way out.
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
    // Cleared right before the switch, so the stage select starts with no stage handed over.
    ApplicationGlobal::tempStage = GameViewUtil::Stage::NONE;
    StateManager::Instance().Goto(StateModel::State::StageSelect);
  });
}

void EndingState::OnDestroy() {
  SlideShowState::OnDestroy();
  waitTimer_.Dispose();
  onceClick_.Dispose();
  masterState_.Dispose();
}

void EndingState::ShowAnnouncement() {
  if (announcement) announcement->SetActive(true);
  ViewUtils::ShowCommonAnimation(announcement.get(), kAnnouncementShowSeconds, 0, [self = MakeRef(this)] {
    if (!self || !self->skipButton) return;
    // Subscribed only when the announcement's 0.24 s show has ended, so an earlier tap does not
    // skip it.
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
  if (Master* certificate = master.get()) certificate->Show(kMasterDelay);
}
