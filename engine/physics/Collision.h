#pragma once

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What OnCollisionEnter hands each side of a new contact: the other side.
struct Collision {
  // The other collider's object.
  GameObject* gameObject = nullptr;
  Collider* collider = nullptr;
  // The other collider's rigid body, or null when it is static.
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
};
