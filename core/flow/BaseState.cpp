/*
 * Gives screens their default life cycle. Init gathers the shared parts, and the default OnEnter
 * and OnExit finish at once by dispatching the matching transition. An override that takes longer
 * has to call CompleteEnter or CompleteExit itself when it is done.
 */
#include "core/flow/BaseState.h"

#include "core/ui/BaseButton.h"
#include "engine/scene/GameObject.h"
#include "gameplay/GameViewController.h"

Ref<BaseButton> BaseState::FindButton(const char* path) {
  GameObject* found = GameObject::Find(path);
  if (!found) return nullptr;
  Ref<BaseButton> button = MakeRef(found->GetComponent<BaseButton>());
  // The object is deactivated even when it carries no BaseButton.
  found->SetActive(false);
  return button;
}

void BaseState::Init(const StateOptions& /*options*/) {
  if (root2d) root2d->SetActive(false);
  // A controller that is already set skips this block, so its view is neither looked up nor hidden
  // here.
  if (!gameViewController) {
    if (GameObject* view = GameObject::Find(kGameViewPath)) {
      gameViewController = MakeRef(view->GetComponent<GameViewController>());
      // Unlike in FindButton, an object without the expected component is left as it was.
      if (gameViewController) view->SetActive(false);
    }
  }
  if (!settingButton) settingButton = FindButton(kSettingButtonPath);
  if (!timeButton) timeButton = FindButton(kTimeButtonPath);
  if (!hintButton) hintButton = FindButton(kHintButtonPath);
}

void BaseState::OnEnter(const StateOptions& /*options*/) { CompleteEnter(); }

void BaseState::OnExit(const StateOptions& /*options*/) { CompleteExit(); }

void BaseState::ShowContent() {}

void BaseState::HideContent() {
  if (GameViewController* controller = gameViewController.get()) controller->gameObject()->SetActive(false);
}

void BaseState::CompleteEnter() { eventObserver.Dispatch(StateModel::Transition::EnterComplete); }

void BaseState::CompleteExit() { eventObserver.Dispatch(StateModel::Transition::ExitComplete); }
