#pragma once
#include <string_view>

#include "core/ui/BaseButton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// Lookups and switches the windows share for the objects they find under themselves by path.
namespace WindowChildren {

// The object at path below parent, or null.
inline GameObject* Child(GameObject* parent, std::string_view path) {
  if (!parent) return nullptr;
  Transform* t = parent->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// The button at path below parent, or null.
inline BaseButton* ChildButton(GameObject* parent, std::string_view path) {
  GameObject* go = Child(parent, path);
  return go ? go->GetComponent<BaseButton>() : nullptr;
}

// The component T at path below parent, or null.
template <typename T>
T* ChildComponent(GameObject* parent, std::string_view path) {
  GameObject* go = Child(parent, path);
  return go ? go->GetComponent<T>() : nullptr;
}

// Switches an object on or off when it is there.
inline void SetActive(GameObject* object, bool on) {
  if (object) object->SetActive(on);
}
inline void SetActive(const Ref<GameObject>& object, bool on) { SetActive(object.get(), on); }

}  // namespace WindowChildren
