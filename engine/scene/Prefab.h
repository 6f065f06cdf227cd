#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

class GameObject;
class Transform;

// A named template: a factory that builds a fresh subtree and returns its root.
struct Prefab {
  std::string name;
  std::function<GameObject*()> build;
};

// Builds a copy of the prefab named prefab name + "(Clone)" under parent (null: a root). Without a position and
// rotation the prefab's local pose is kept; with them they are the world pose. The copy wakes and enables when the
// call ends, if it is active in the hierarchy. Null and an error line when the prefab builds nothing.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr,
                        std::optional<Vector3> position = std::nullopt,
                        std::optional<Quaternion> rotation = std::nullopt);
