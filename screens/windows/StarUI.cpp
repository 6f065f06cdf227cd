/*
 * Shows one of two captions, chosen by whether the stage's star is saved, and fades it in or out.
 * Wake finds the parts and makes both images transparent; ShowUI picks the caption, then a timer
 * leads to ShowText, while HideUI leads to HideText in the same way. The timers and tweens are
 * kept so that a repeated call replaces the pending one.
 */
#include "screens/windows/StarUI.h"

#include <utility>

#include "core/flow/ApplicationGlobal.h"
#include "core/overlays/ViewUtils.h"
#include "core/userdata/UserModel.h"
#include "engine/rx/TimerScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "screens/windows/StarText.h"

namespace {
constexpr float kHideSeconds = 0.3f;

// Runs fn after delay seconds of game time, or at once when there is no delay.
Disposable After(float delay, std::function<void()> fn) {
  // With no delay fn runs before this returns, and the empty Disposable leaves nothing to cancel.
  if (delay <= 0) {
    fn();
    return {};
  }
  return Timer(delay, std::move(fn));
}

void SetActive(const Ref<GameObject>& object, bool on) {
  if (GameObject* go = object.get()) go->SetActive(on);
}
}  // namespace

void StarUI::Wake() {
  if (GameObject* go = txt.get()) {
    starText = go->GetComponent<StarText>();
    textRect = dynamic_cast<RectTransform*>(go->transform());
  }
  if (GameObject* go = complete.get()) {
    starTextComplete = go->GetComponent<StarText>();
    completeRect = dynamic_cast<RectTransform*>(go->transform());
  }
  // Fades start from the present alpha, so without this the first fade-in would have nothing to
  // show.
  ViewUtils::SetImageColorAlphaZero(txt.get());
  ViewUtils::SetImageColorAlphaZero(complete.get());
}

void StarUI::Init() {}

void StarUI::UpdateUI(GameViewUtil::Stage stage) {
  // A stage with no saved entry counts as not starred.
  const bool starred = UserModel::GetStageStarDictionary().Find(stage).value_or(false);
  if (starred) {
    if (starTextComplete) starTextComplete->UpdateText(stage, "_comp");
  } else if (starText) {
    starText->UpdateText(stage, "");
  }
  SetActive(complete, starred);
  SetActive(txt, !starred);
}

void StarUI::ShowUI(float delay, float duration) {
  // The caption is chosen now, not when the delay ends, so a later change of tempStage does not
  // alter it.
  UpdateUI(ApplicationGlobal::tempStage);
  showTimer_.Dispose();
  Ref<StarUI> self = MakeRef(this);
  showTimer_ = After(delay, [self, duration] {
    // After has already waited out the delay, so the fade itself gets 0.
    if (StarUI* ui = self.get()) ui->ShowText(0, duration);
  });
}

void StarUI::HideUI(float delay) {
  hideTimer_.Dispose();
  Ref<StarUI> self = MakeRef(this);
  hideTimer_ = After(delay, [self] {
    if (StarUI* ui = self.get()) ui->HideText();
  });
}

void StarUI::ShowText(float delay, float duration, std::function<void()> /*callback*/) {
  // Stops fades still running, which would otherwise drive the same alpha against the new ones.
  txtTween_.Kill();
  completeTween_.Kill();
  txtTween_ = ViewUtils::FadeInImage(txt.get(), duration, delay);
  completeTween_ = ViewUtils::FadeInImage(complete.get(), duration, delay);
}

void StarUI::HideText(std::function<void()> /*callback*/) {
  txtTween_.Kill();
  completeTween_.Kill();
  txtTween_ = ViewUtils::FadeOutImage(txt.get(), kHideSeconds);
  completeTween_ = ViewUtils::FadeOutImage(complete.get(), kHideSeconds);
}

void StarUI::OnDestroy() {
  showTimer_.Dispose();
  hideTimer_.Dispose();
}
