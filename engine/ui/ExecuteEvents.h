#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneCallbacks.h"
#include "engine/scene/Transform.h"

// Finding and calling the pointer handlers of an object and its ancestors.
namespace ExecuteEvents {

// The handlers of type H on one object: its enabled components on an active object that implement H.
template <typename H>
std::vector<Component*> Handlers(const GameObject* obj) {
  std::vector<Component*> out;
  if (!obj || obj->destroyed() || !obj->activeInHierarchy()) return out;
  for (int i = 0; i < obj->componentCount(); ++i) {
    Component* c = obj->GetComponentAt(i);
    if (c && !c->destroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c)) out.push_back(c);
  }
  return out;
}

// The nearest object, itself or an ancestor, with a handler of type H; null when none.
template <typename H>
GameObject* GetEventHandler(GameObject* obj) {
  for (Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (!Handlers<H>(go).empty()) return go;
  }
  return nullptr;
}

// Calls fn on each handler of type H of one object; true when there was one.
template <typename H, typename F>
bool Execute(GameObject* obj, const char* name, F&& fn) {
  std::vector<Component*> list = Handlers<H>(obj);
  for (Component* c : list) {
    // A handler may switch off or destroy the ones after it.
    if (c->destroyed() || !c->isActiveAndEnabled()) continue;
    RunGuarded(c, name, [&] { fn(*dynamic_cast<H*>(c)); });
  }
  return !list.empty();
}

// Calls fn on the handlers of the nearest object with one, and returns that object (null when none).
template <typename H, typename F>
GameObject* ExecuteHierarchy(GameObject* obj, const char* name, F&& fn) {
  GameObject* target = GetEventHandler<H>(obj);
  if (target) Execute<H>(target, name, fn);
  return target;
}

}  // namespace ExecuteEvents
