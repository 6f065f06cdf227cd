#pragma once
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

// A named node of the scene tree with its components; the transform is always its first component.
class GameObject {
 public:
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // Makes a new active object with a plain transform, as a child of parent (local pose identity) or as the last
  // root. The scene owns it; Destroy ends it.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // The first object matching a bare name or the trailing segments of a path ("UI/Common"; a leading "/" anchors at
  // a root), in pre-order over the roots. Sees inactive objects, never destroyed ones; null on a miss.
  static GameObject* Find(std::string_view path);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // A second name that a bare-name Find answers to (a path lookup uses the real name only).
  const std::string& lookupAlias() const { return alias_; }
  void SetLookupAlias(std::string alias) { alias_ = std::move(alias); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // The physics and camera layer, 0 to 31.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  // Activates or deactivates the object; components below wake, enable and disable inside this call.
  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  // Active itself and under active ancestors.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // True once Destroy has been called on the object or an ancestor.
  bool destroyed() const { return destroyed_; }

  Transform* transform() const { return transform_; }
  const LifeTokenPtr& lifeToken() const { return token_; }

  // Adds a component; on an object active in the hierarchy it wakes and enables inside this call. Adding a type
  // derived from Transform replaces the plain transform in place (pose and hierarchy kept).
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  // The first component of type T (or derived), else null.
  template <typename T>
  T* GetComponent() const;
  // Every component of type T, in order.
  template <typename T>
  std::vector<T*> GetComponents() const;
  // The first T on this object or a descendant, depth first; inactive objects only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  // Every T on this object and its descendants, depth first; inactive objects only when asked.
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // The first T on this object or an ancestor, nearest first; inactive objects only when asked.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const;

  int componentCount() const { return static_cast<int>(components_.size()); }
  Component* GetComponentAt(int index) const;

  // Calls, synchronously and in component order, the handler each component registered under method; no receiver
  // is not an error.
  void SendMessage(std::string_view method, const std::any& arg = {});

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;

  explicit GameObject(std::string name);
  Component* Attach(std::unique_ptr<Component> component);
  Transform* ReplaceTransform(std::unique_ptr<Transform> replacement);
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string name_;

  std::string alias_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool pendingActivation_ = false;
  size_t storeIndex_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  LifeTokenPtr token_ = std::make_shared<LifeToken>();
};

// Destroys an object and its subtree: at once when delay <= 0 (every component gets OnDisable if live, then
// OnDestroy; the object leaves its parent and all lookups; Refs read null), else after delay seconds of scaled time.
// Destroying a destroyed object, or a null one, does nothing.
void Destroy(GameObject* obj, float delay = 0);

// A weak handle to an object.
inline Ref<GameObject> MakeRef(GameObject* obj) { return obj ? Ref<GameObject>(obj, obj->lifeToken()) : Ref<GameObject>(); }
// A weak handle to a component, null once its object is destroyed.
template <typename T, typename = std::enable_if_t<std::is_base_of_v<Component, T>>>
Ref<T> MakeRef(T* component) {
  return component ? Ref<T>(component, component->lifeToken()) : Ref<T>();
}

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  if constexpr (std::is_base_of_v<Transform, T>) {
    if (auto* existing = dynamic_cast<T*>(transform_)) return existing;
    return static_cast<T*>(ReplaceTransform(std::make_unique<T>(std::forward<Args>(args)...)));
  } else {
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
}

template <typename T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  for (int i = 0; i < transform_->childCount(); ++i) {
    GameObject* child = transform_->GetChild(i)->gameObject();
    if (child->destroyed_) continue;
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    const GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy_) continue;
    if (T* found = go->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
