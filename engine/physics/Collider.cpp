/*
 * Ties a collider to the physics world for its whole life: construction registers it, destruction
 * removes it, and a shape change marks the world's records stale.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
uint64_t NextColliderId() {
  static uint64_t next = 1;
  return next++;
}
}  // namespace

Collider::Collider() : id_(NextColliderId()) { PhysicsWorld::Instance().AddCollider(this); }

Collider::~Collider() { PhysicsWorld::Instance().RemoveCollider(this); }

void Collider::ShapeChanged() { PhysicsWorld::Instance().MarkDirty(); }

Bounds Collider::bounds() const {
  // Measured afresh from the transforms, not read from the world's stored records.
  PhysicsWorld::Record r = PhysicsWorld::Instance().Measure(this);
  return Bounds::FromMinMax(r.lo, r.hi);
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = transform(); t; t = t->parent())
    if (auto* body = t->gameObject()->GetComponent<Rigidbody>()) return body;
  return nullptr;
}
