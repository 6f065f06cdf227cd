/*
 * Forwards the free Instantiate to the scene, which builds the copy and wakes it.
 */
#include "engine/scene/Prefab.h"

#include "engine/scene/Scene.h"

GameObject* Instantiate(const Prefab& prefab, Transform* parent, std::optional<Vector3> position,
                        std::optional<Quaternion> rotation) {
  return Scene::Instance().Instantiate(prefab, parent, position, rotation);
}
