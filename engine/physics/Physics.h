#pragma once
#include <limits>

#include "engine/math/Vector.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a ray cast found: the collider, the point and surface normal where the ray met it, and the distance along
// the ray from its origin.
struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;

  // The hit collider's object, transform and rigid body (null when nothing was hit).
  GameObject* gameObject() const;
  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

// Queries against every collider, and the per-frame step that starts contacts. Moves of collider objects are seen
// by queries from the next frame on, or at once after SyncTransforms; new, removed, resized, disabled and
// deactivated colliders are seen at once.
class Physics {
 public:
  static constexpr int AllLayers = ~0;
  // Every layer but 2, "Ignore Raycast".
  static constexpr int DefaultRaycastLayers = ~(1 << 2);
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // Casts a ray from origin along direction (any length but zero) up to maxDistance; true when an enabled collider
  // on an active object on a layer in layerMask was hit, with the nearest such hit in hit. A ray that starts inside
  // a box does not hit that box.
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers);

  // The physics pass: picks up this frame's moves and calls OnCollisionEnter on every component of both objects
  // for each pair of colliders that started to touch, where at least one has a rigid body.
  static void Step();
  // Makes queries see every collider where it is now.
  static void SyncTransforms();
  // Forgets contacts and cached shapes; colliders and bodies stay registered with their objects.
  static void Reset();
};
