#pragma once
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

// Which axes a relative move or turn uses.
enum class Space { Self, World };

// Position, rotation and scale of an object relative to its parent, and the object's place in the tree. Every object
// has one; RectTransform derives from it and reacts to re-parenting through the virtual hooks.
class Transform : public Component {
 public:
  Transform();
  ~Transform() override;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) { localRotation_ = q.normalized(); }
  // Negative components mirror.
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }
  // Local rotation as Euler degrees (Z, X, Y), each in [0, 360).
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }

  // World position of the pivot.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  // World rotation.
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  // World rotation as Euler degrees, each in [0, 360).
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  // World scale as the product of the scales up the tree (exact when rotations are whole quarter turns).
  Vector3 lossyScale() const;

  // World directions of the local +Z, +X and +Y axes.
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  // Local point to world point.
  Vector3 TransformPoint(Vector3 p) const;
  // World point to local point (exact inverse of TransformPoint, a zero scale axis reads 0).
  Vector3 InverseTransformPoint(Vector3 p) const;
  // Local direction to world direction (rotation only).
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  // Turns the object so its forward points at target, its up as close to worldUp as possible; no change when the
  // target is at the pivot.
  void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform* target, Vector3 worldUp = Vector3::up());
  // Turns by Euler degrees about the object's own axes or the world's.
  void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
  // Turns by angle degrees about an axis of the object or of the world.
  void Rotate(Vector3 axis, float angle, Space relativeTo);
  // Moves by a vector along the object's own axes (unscaled) or the world's.
  void Translate(Vector3 v, Space relativeTo = Space::Self);

  Transform* parent() const { return parent_; }
  // Moves the object under p (null: a root), as the last child. worldPositionStays keeps the world pose, else the
  // local values. Refused with an error line for a destroyed object or parent, or a parent inside this subtree.
  virtual void SetParent(Transform* p, bool worldPositionStays = true);
  // The topmost ancestor (this for a root).
  Transform* root() const;
  // True when this is p or below it.
  bool IsChildOf(const Transform* p) const;

  int childCount() const { return static_cast<int>(children_.size()); }
  // The child at index, in draw order; null and an error line when out of range.
  Transform* GetChild(int index) const;
  // A descendant by relative path: "/" between names, ".." for the parent; inactive children included; null on a
  // miss.
  Transform* Find(std::string_view path) const;

  // Place among the siblings (or the roots); later siblings draw on top.
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 protected:
  // Called after this transform moved to another parent.
  virtual void OnTransformParentChanged() {}
  // Called after a child was added, removed or reordered.
  virtual void OnTransformChildrenChanged() {}

 private:
  friend class GameObject;
  friend class Scene;

  std::vector<Transform*>& Siblings() const;
  // The names of a "/"-separated path, empty ones (doubled, leading or trailing slashes) left out.
  static std::vector<std::string_view> SplitPath(std::string_view path);
  bool FindFrom(const std::vector<std::string_view>& segments, size_t at, const Transform*& out) const;

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};
