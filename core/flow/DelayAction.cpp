/*
 * Implements a callback that goes out at most once for each Play and is tied to the life of a
 * scene object. The shorter member forms of Play lead to the five-argument one, which stores the
 * callback and clears hasCallbackBeenSent. A finish method later goes through SendCallback, which
 * sets that flag, and then through Stop, which destroys the object.
 */
#include "core/flow/DelayAction.h"

#include "core/flow/GameReset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
// Drops only the reference, so that the next GetContainer searches again; the object itself is not
// destroyed here.
[[maybe_unused]] const bool kReset = GameReset::Register("DelayAction", [] { DelayAction::container = nullptr; });
}  // namespace

Ref<GameObject> DelayAction::container;

GameObject* DelayAction::GetContainer() {
  if (container) return container.get();
  // A root only: the delay objects under it carry the same name.
  GameObject* found = GameObject::Find(std::string("/") + kContainerName);
  // A root already in the scene is reused, and a new one is made only when the search finds none.
  if (!found) found = GameObject::Create(kContainerName);
  container = MakeRef(found);
  return found;
}

DelayAction* DelayAction::Play(DelayAction* action, GameObject* callbackTarget, const std::string& callbackMessage,
                               const std::any& callbackArgument) {
  return action ? action->Play(callbackTarget, callbackMessage, callbackArgument) : nullptr;
}

DelayAction* DelayAction::Play(DelayAction* action, GameObject* callbackTarget, const std::string& callbackMessage) {
  return action ? action->Play(callbackTarget, callbackMessage) : nullptr;
}

DelayAction* DelayAction::Play(DelayAction* action) { return action ? action->Play() : nullptr; }

void DelayAction::Wake() {
  // An object that already has a parent keeps it; the renaming below applies in both cases.
  if (!transform()->parent()) transform()->SetParent(GetContainer()->transform());
  gameObject()->SetName(ClassName());
}

// Stop is virtual, so a subclass that overrides it, as DelayUtil does to end its wait, is cleaned
// up on this path too.
void DelayAction::OnDisable() { Stop(); }

void DelayAction::OnDestroy() { Stop(); }

void DelayAction::DidPlayDelayAction() {
  // The callback goes out before Stop asks for the destruction of this object.
  SendCallback();
  Stop();
}

void DelayAction::DidPlayDelayActionIncompletely() {
  if (!ignoresCallbackWhenActionFinishedIncompletely) SendCallback();
  // Needed when the callback was suppressed above: a later finish then cannot send it after all.
  hasCallbackBeenSent = true;
  Stop();
}

void DelayAction::SendCallback() {
  if (hasCallbackBeenSent) return;
  // Marked first, so that a callback finishing this component again sends nothing.
  hasCallbackBeenSent = true;
  // The message takes precedence when both callbacks are set. With a null target or an empty
  // message the delegate is called instead, if there is one.
  if (GameObject* receiver = callbackTarget.get(); receiver && !callbackMessage.empty()) {
    receiver->SendMessage(callbackMessage, callbackArgument);
  } else if (didPlayActionDelegate) {
    // The copy keeps the callable alive while it runs, even if it calls Play on this component and
    // so replaces the member.
    std::function<void()> fn = didPlayActionDelegate;
    fn();
  }
}

DelayAction* DelayAction::Play(GameObject* parent, GameObject* callbackTarget, const std::string& callbackMessage,
                               const std::any& callbackArgument, std::function<void()> didPlayActionDelegate) {
  // A null parent leaves the object where it is; it does not detach it.
  if (parent) transform()->SetParent(parent->transform());
  this->callbackTarget = MakeRef(callbackTarget);
  this->callbackMessage = callbackMessage;
  this->callbackArgument = callbackArgument;
  this->didPlayActionDelegate = std::move(didPlayActionDelegate);
  // Rearms the component, so the callback stored by this call can go out even if an earlier one
  // already has.
  hasCallbackBeenSent = false;
  return this;
}

DelayAction* DelayAction::Play(GameObject* parent, GameObject* callbackTarget, const std::string& callbackMessage,
                               const std::any& callbackArgument) {
  // This call is virtual, so a subclass need override only the five-argument form to catch the
  // shorter ones as well.
  return Play(parent, callbackTarget, callbackMessage, callbackArgument, std::function<void()>());
}

DelayAction* DelayAction::Play(GameObject* parent, GameObject* callbackTarget, const std::string& callbackMessage) {
  return Play(parent, callbackTarget, callbackMessage, std::any());
}

DelayAction* DelayAction::Play(GameObject* parent, std::function<void()> didPlayActionDelegate) {
  return Play(parent, nullptr, std::string(), std::any(), std::move(didPlayActionDelegate));
}

DelayAction* DelayAction::Play(GameObject* parent) { return Play(parent, nullptr, std::string()); }

DelayAction* DelayAction::Play(GameObject* callbackTarget, const std::string& callbackMessage,
                               const std::any& callbackArgument) {
  // A bare nullptr would match the static form taking a DelayAction* equally well; the cast
  // selects the form that takes a parent.
  return Play(static_cast<GameObject*>(nullptr), callbackTarget, callbackMessage, callbackArgument);
}

DelayAction* DelayAction::Play(GameObject* callbackTarget, const std::string& callbackMessage) {
  return Play(static_cast<GameObject*>(nullptr), callbackTarget, callbackMessage);
}

DelayAction* DelayAction::Play(std::function<void()> didPlayActionDelegate) {
  return Play(static_cast<GameObject*>(nullptr), std::move(didPlayActionDelegate));
}

DelayAction* DelayAction::Play() { return Play(static_cast<GameObject*>(nullptr)); }

void DelayAction::Stop() { Destroy(gameObject()); }
