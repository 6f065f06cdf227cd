/*
 * Gives states their default behaviour: finding and hiding the shared game view and buttons, then
 * reporting enter and exit as complete at once. Component lookups go through installable hooks, so
 * this code needs no concrete widget types.
 */
#include "core/BaseState.h"

#include "engine/scene/GameObject.h"

BaseState::Lookups& BaseState::lookups() {
  static Lookups installed;
  return installed;
}

// The object is hidden even when no hook is installed and null is returned.
BaseButton* BaseState::FindButton(const char* path) {
  GameObject* found = GameObject::Find(path);
  if (!found) return nullptr;
  BaseButton* button = lookups().button ? lookups().button(found) : nullptr;
  found->SetActive(false);
  return button;
}

// Fields already set are kept, so a repeated call searches only for what is still null. The view
// is hidden only once its controller is found.
void BaseState::Init(const StateOptions& /*options*/) {
  if (root2d) root2d->SetActive(false);
  if (!gameViewController) {
    if (GameObject* view = GameObject::Find(kGameViewPath); view && lookups().gameViewController) {
      gameViewController = lookups().gameViewController(view);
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
  if (!gameViewController || !lookups().gameViewObject) return;
  if (GameObject* view = lookups().gameViewObject(gameViewController)) view->SetActive(false);
}

void BaseState::CompleteEnter() { eventObserver.Dispatch(StateModel::Transition::EnterComplete); }

void BaseState::CompleteExit() { eventObserver.Dispatch(StateModel::Transition::ExitComplete); }
