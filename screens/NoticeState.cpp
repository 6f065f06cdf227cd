/*
 * Shows the notice until its timer or a tap calls ToNext, which fades the container and then
 * switches to the title. The timer and the tap handler both capture the bare object pointer, so
 * OnDestroy has to cancel them before the object goes.
 */
#include "screens/NoticeState.h"

#include "core/flow/StateManager.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "engine/rx/TimerScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void NoticeState::Init(const StateOptions& options) {
  BaseState::Init(options);
  tapSubscription_.Dispose();
  if (GameObject* notice = container.get())
    if (auto* button = notice->GetComponent<BaseButton>())
      tapSubscription_ = button->onClick.Subscribe([this] { ToNext(); });
}

void NoticeState::OnEnter(const StateOptions& /*options*/) {
  CompleteEnter();
  if (root2d) root2d->SetActive(true);
  ShowContent();
  ViewUtils::ShowCommonAnimation(title.get(), kTitleShowSeconds);
  timer.Dispose();
  timer = Timer(kShowSeconds, [this] { ToNext(); });
}

void NoticeState::OnExit(const StateOptions& /*options*/) {
  // A notice left some other way than by its own tap or timer must not switch to the title later.
  timer.Dispose();
  if (root2d) root2d->SetActive(false);
  HideContent();
  CompleteExit();
}

void NoticeState::ToNext() {
  // Without this, a tap at 1.9 s would be followed by the timer at 2 s, starting a second fade and
  // a second switch.
  timer.Dispose();
  timer = {};
  ViewUtils::FadeCanvasGroup(container.get(), 0, kFadeOutSeconds, 0,
                             [] { StateManager::Instance().Goto(StateModel::State::Title); });
}

void NoticeState::OnDestroy() {
  timer.Dispose();
  tapSubscription_.Dispose();
}
