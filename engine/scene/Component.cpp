/*
 * Passes changes to a component's switch and run order on to the scene, and keeps its message
 * handlers, one per method name.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

Component::~Component() = default;

// Needs an attached component: gameObject_ is still null in the constructor.
Transform* Component::transform() const { return gameObject_->transform(); }

const LifeTokenPtr& Component::lifeToken() const { return gameObject_->lifeToken(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (gameObject_) Scene::Instance().Reconcile(this);
}

void Component::SetExecutionOrder(int order) {
  if (executionOrder_ == order) return;
  executionOrder_ = order;
  // Only flags the list; sorting waits for the next RunUpdatePass, so a running pass keeps its
  // order.
  if (gameObject_) Scene::Instance().behavioursUnsorted_ = true;
}

void Component::RegisterMessage(std::string method, std::function<void(const std::any&)> handler) {
  for (auto& m : messages_)
    if (m.method == method) {
      m.fn = std::move(handler);
      return;
    }
  messages_.push_back({std::move(method), std::move(handler)});
}

void Component::RegisterMessage(std::string method, std::function<void()> handler) {
  RegisterMessage(std::move(method), [fn = std::move(handler)](const std::any&) {
    if (fn) fn();
  });
}
