/*
 * Keeps an object's components and hands each change of state to Scene, which decides what wakes,
 * enables or dies. Creation goes through Scene::NewObject, so the object already has its transform
 * in components_[0] when a parent is set. Added components are linked to the object first and then
 * adopted by the scene, which may run their callbacks before the call returns. Lookups by name
 * walk the transform tree from the roots.
 */
#include "engine/scene/GameObject.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCallbacks.h"

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Components go in reverse order so the transform, which others may read while dying, goes last.
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Scene& scene = Scene::Instance();
  GameObject* obj = scene.NewObject(std::move(name));
  if (parent) obj->transform_->SetParent(parent, false);
  return obj;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    LogWarning("layer " + std::to_string(layer) + " is out of 0-31 on \"" + name_ + "\"");
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (destroyed_ || activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent only activeSelf_ changes: RefreshActive finds the same
  // activeInHierarchy_ and runs no callbacks.
  Scene::Instance().RefreshActive(this);
}

Component* GameObject::GetComponentAt(int index) const {
  if (index < 0 || index >= componentCount()) return nullptr;
  return components_[static_cast<size_t>(index)].get();
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  // Stored before Adopt, so a Wake that calls GetComponent already finds its own component.
  components_.push_back(std::move(component));
  if (destroyed_) {
    // A component added to a dying object stays inert and goes with it.
    c->destroyed_ = true;
    return c;
  }
  Scene::Instance().Adopt(c);
  return c;
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
  Transform* old = transform_;
  Transform* t = replacement.get();
  t->gameObject_ = this;
  t->isTransform_ = true;
  t->localPosition_ = old->localPosition_;
  t->localRotation_ = old->localRotation_;
  t->localScale_ = old->localScale_;
  t->parent_ = old->parent_;
  t->children_ = std::move(old->children_);
  for (Transform* child : t->children_) child->parent_ = t;
  // Takes over the old transform's slot, so the sibling order is kept.
  for (Transform*& sibling : old->Siblings())
    if (sibling == old) sibling = t;
  t->destroyed_ = old->destroyed_;
  t->seq_ = old->seq_;
  transform_ = t;
  // Frees the old transform, so everything read from it comes before this line.
  components_[0] = std::move(replacement);
  // The new transform wakes and enables like any component added to this object.
  Scene::Instance().Reconcile(t);
  return t;
}

void GameObject::SendMessage(std::string_view method, const std::any& arg) {
  // Handlers may add components; only those present at the call receive it.
  size_t n = components_.size();
  for (size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    for (auto& m : c->messages_) {
      if (m.method != method) continue;
      // Copied because the handler may register more messages on this component and so move
      // messages_ while it runs.
      auto fn = m.fn;
      RunGuarded(c, "message handler", [&] { fn(arg); });
      break;
    }
  }
}

GameObject* GameObject::Find(std::string_view path) {
  bool anchored = !path.empty() && path.front() == '/';
  std::vector<std::string_view> segments = Transform::SplitPath(path);
  if (segments.empty()) return nullptr;

  auto matches = [&](const GameObject* obj) {
    const Transform* t = obj->transform_;
    // Climbs from the last segment: for "UI/Common" the object must be Common and its parent UI. t
    // then stands above UI, and a leading "/" demands that nothing is there.
    for (size_t i = segments.size(); i-- > 0;) {
      if (!t || t->gameObject()->destroyed_ || t->gameObject()->name_ != segments[i]) return false;
      t = t->parent_;
    }
    return !anchored || t == nullptr;
  };

  // Depth-first over the roots, without allocating per node.
  std::vector<const Transform*> stack;
  const auto& roots = Scene::Instance().roots_;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    GameObject* obj = t->gameObject();
    if (obj->destroyed_) continue;
    if (obj->name_ == segments.back() && matches(obj)) return obj;
    // The alias is tested in the same walk, so an earlier object's alias wins over a later
    // object's real name.
    if (segments.size() == 1 && !anchored && !obj->alias_.empty() && obj->alias_ == segments[0]) return obj;
    for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

void Destroy(GameObject* obj, float delay) { Scene::Instance().Destroy(obj, delay); }
