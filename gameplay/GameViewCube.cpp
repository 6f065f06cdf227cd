#include "gameplay/GameViewCube.h"

#include <string_view>

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Game {

namespace {
// Only tile roots sit on this layer, so the ray never meets the character or props.
constexpr int kCubeLayerMask = 1 << 8;
// Tile tags are a five-character prefix ("Cube_") and the kind's name.
constexpr size_t kTagPrefix = 5;
}  // namespace

GameViewCube GameViewCube::Probe(const Transform* from, int i, float stepSize, float stairHeight,
                                 GameObject** hitObject) {
  if (hitObject) *hitObject = nullptr;
  GameViewCube cube;
  if (!from) return cube;
  const Vector3 p = from->position();
  const Vector3 origin = Vector3(p.x, 9, p.z) + from->forward() * (stepSize * static_cast<float>(i));
  RaycastHit hit;
  if (!Physics::Raycast(origin, -from->up(), stairHeight * 10, kCubeLayerMask, hit)) return cube;
  GameObject* object = hit.gameObject();
  if (!object) return cube;
  if (hitObject) *hitObject = object;
  const std::string& tag = object->tag();
  if (tag.size() <= kTagPrefix) return cube;
  GameViewUtil::CubeTypeTag kind{};
  if (!EnumCommon::TryParse(std::string_view(tag).substr(kTagPrefix), true, kind)) return cube;
  cube.tag = kind;
  cube.stairs = static_cast<int32_t>(9 - hit.distance);
  return cube;
}

}  // namespace Game
