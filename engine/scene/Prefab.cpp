#include "engine/scene/Prefab.h"

#include "engine/scene/Scene.h"

GameObject* Instantiate(const Prefab& prefab, Transform* parent, std::optional<Vector3> position,
                        std::optional<Quaternion> rotation) {
  return Scene::Get().Instantiate(prefab, parent, position, rotation);
}
