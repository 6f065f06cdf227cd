/*
 * Forwards the static physics interface to the single PhysicsWorld and holds no state of its own.
 * The Raycast overloads differ in argument order and defaults but end in the same world query.
 * RaycastHit's getters ask the hit collider each time they are called, so that collider must still
 * exist.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit) {
  return PhysicsWorld::Instance().Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  return PhysicsWorld::Instance().Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
  // The world query needs somewhere to write its result, even when the caller wants only yes or
  // no.
  RaycastHit ignored;
  return PhysicsWorld::Instance().Raycast(origin, direction, maxDistance, layerMask, ignored);
}

void Physics::Step() { PhysicsWorld::Instance().Step(); }

void Physics::SyncTransforms() { PhysicsWorld::Instance().Sync(); }

void Physics::Reset() { PhysicsWorld::Instance().Reset(); }
