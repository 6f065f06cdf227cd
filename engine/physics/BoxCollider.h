#pragma once
#include "engine/physics/Collider.h"

// A box collider: a box of the given size around a centre, both in the object's own space, turned and scaled
// (mirrored too) with the object.
class BoxCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 c);
  // Full size along the object's axes; negative values count as their size.
  Vector3 size() const { return size_; }
  void SetSize(Vector3 s);

  Vector3 shapeCenter() const override { return center_; }
  Vector3 shapeSize() const override { return size_; }

 private:
  Vector3 center_{};
  Vector3 size_{1, 1, 1};
};
