#pragma once
#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/physics/Bounds.h"
#include "engine/scene/Component.h"

class Rigidbody;

// A solid shape on its object that ray casts hit and that touches other colliders. Disabled colliders and those
// on inactive objects take no part.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // The world-space box around the shape, from the object's current pose.
  Bounds bounds() const;
  // The rigid body that carries this collider: the nearest one on its object or an ancestor; null when static.
  Rigidbody* attachedRigidbody() const;
  // A number unique to this collider for the life of the process; lower numbers were made earlier.
  uint64_t colliderId() const { return id_; }

  // The shape as a box in the object's own space: its centre and its full size.
  virtual Vector3 shapeCenter() const = 0;
  virtual Vector3 shapeSize() const = 0;

 protected:
  // Tells the physics world that the shape changed, so the next query sees it.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  uint64_t id_ = 0;
  int32_t record_ = -1;
};
