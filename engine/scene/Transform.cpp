/*
 * Computes world poses by walking parent links on every query, so a change to an ancestor shows in
 * its descendants' next read with no cache to refresh. World setters convert through the parent
 * and store local values. The tree is held as a parent pointer plus an ordered sibling list, the
 * scene's root list serving objects without a parent. SetParent updates both sides together, and
 * sibling order is the position in that list.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {
// Yields 0 for a zero divisor, so a flattened axis reads 0 instead of infinity or NaN.
float SafeDiv(float a, float b) { return b == 0 ? 0.0f : a / b; }
Vector3 SafeDiv(Vector3 a, Vector3 b) { return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)}; }
}  // namespace

Transform::Transform() {}

Transform::~Transform() = default;

// Applies scale, rotation, then position at each level on the way up. With local scale 2, no
// rotation and position 10, a local x of 3 becomes 3 * 2 + 10 = 16, now in the parent's space.
Vector3 Transform::TransformPoint(Vector3 p) const {
  for (const Transform* t = this; t; t = t->parent_)
    p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
  return p;
}

// Recurses first to bring the point into the parent's space, then undoes position, rotation and
// scale in that order: 16 becomes (16 - 10) / 2 = 3.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  if (parent_) p = parent_->InverseTransformPoint(p);
  return SafeDiv(Quaternion::Inverse(localRotation_) * (p - localPosition_), localScale_);
}

// localPosition_ is already in the parent's space, so the walk starts at the parent; the object's
// own rotation and scale do not move its pivot.
Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 p) { localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p; }

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

// Cancels the parent's world rotation on the left, mirroring the order in which rotation()
// multiplies.
void Transform::SetRotation(Quaternion q) {
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(t->localScale_, s);
  return s;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 m = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * m : m;
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 dir = target - position();
  if (dir.sqrMagnitude() == 0) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
  Quaternion turn = Quaternion::Euler(eulers);
  // A turn multiplied on the right is about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * turn);
  else
    SetRotation(turn * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
  Quaternion turn = Quaternion::AngleAxis(angle, axis);
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * turn);
  else
    SetRotation(turn * rotation());
}

void Transform::Translate(Vector3 v, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(v) : v));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* p) const {
  if (!p) return false;
  for (const Transform* t = this; t; t = t->parent_)
    if (t == p) return true;
  return false;
}

// Picks the list from the current parent_, so code that changes parent_ must fetch the old list
// first.
std::vector<Transform*>& Transform::Siblings() const {
  return parent_ ? parent_->children_ : Scene::Instance().roots();
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  GameObject* self = gameObject();
  if (self->destroyed()) {
    LogError("SetParent on destroyed object \"" + self->name() + "\" ignored");
    return;
  }
  if (p == parent_) return;
  if (p && p->gameObject()->destroyed()) {
    LogError("SetParent of \"" + self->name() + "\" under destroyed object \"" + p->gameObject()->name() +
             "\" ignored");
    return;
  }
  // IsChildOf accepts the object itself too, so this refuses self-parenting as well as a cycle,
  // which would make the parent walks endless.
  if (p && p->IsChildOf(this)) {
    LogError("SetParent of \"" + self->name() + "\" under its own subtree ignored");
    return;
  }
  // The world pose must be read while the old parent is still linked.
  Vector3 worldPos{}, worldScale{};
  Quaternion worldRot{};
  if (worldPositionStays) {
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
  }
  Transform* old = parent_;
  auto& from = Siblings();
  // Relies on this object being in its current sibling list, since erase needs a valid iterator.
  from.erase(std::find(from.begin(), from.end(), this));
  parent_ = p;
  Siblings().push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // A world scale of 6 under a parent scale of 2 is stored as 3; a zero parent axis stores 0.
    localScale_ = p ? SafeDiv(worldScale, p->lossyScale()) : worldScale;
  }
  // The hooks run after links, lists and local values are settled, so an override sees the
  // finished move.
  OnTransformParentChanged();
  if (old) old->OnTransformChildrenChanged();
  if (p) p->OnTransformChildrenChanged();
  Scene::Instance().RefreshActive(self);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    LogError("child index " + std::to_string(index) + " out of range on \"" + gameObject()->name() + "\"");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

// Searches depth first and backtracks. out is written only once the segments are used up, so a
// failed branch leaves it untouched.
bool Transform::FindFrom(const std::vector<std::string_view>& segments, size_t at, const Transform*& out) const {
  if (at == segments.size()) {
    out = this;
    return true;
  }
  std::string_view seg = segments[at];
  if (seg == "..") return parent_ && parent_->FindFrom(segments, at + 1, out);
  // Several children may share a name; the first whose subtree completes the path wins.
  for (const Transform* child : children_) {
    const GameObject* go = child->gameObject();
    if (go->destroyed() || go->name() != seg) continue;
    if (child->FindFrom(segments, at + 1, out)) return true;
  }
  return false;
}

// The views point into path, whose characters must outlive the result. "a//b/" gives "a" and "b".
std::vector<std::string_view> Transform::SplitPath(std::string_view path) {
  std::vector<std::string_view> segments;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) segments.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return segments;
}

Transform* Transform::Find(std::string_view path) const {
  std::vector<std::string_view> segments = SplitPath(path);
  if (segments.empty()) return nullptr;
  const Transform* out = nullptr;
  return FindFrom(segments, 0, out) ? const_cast<Transform*>(out) : nullptr;
}

int Transform::GetSiblingIndex() const {
  const auto& s = Siblings();
  // An object missing from the list yields the list size, which SetSiblingIndex takes as nothing
  // to move.
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& s = Siblings();
  int n = static_cast<int>(s.size());
  if (n == 0) return;
  index = std::clamp(index, 0, n - 1);
  int current = GetSiblingIndex();
  if (current == index || current >= n) return;
  // The index counts places after the removal: moving A to 2 in A B C D leaves B C D, then gives B
  // C A D.
  s.erase(s.begin() + current);
  s.insert(s.begin() + index, this);
  if (parent_) parent_->OnTransformChildrenChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }
