#pragma once
#include <cstdint>

#include "core/channels/GameViewUtil.h"

class GameObject;
class Transform;

namespace Game {

// One probed cell: its kind and the height level of its top surface.
struct GameViewCube {
  // The kind of tile found.
  GameViewUtil::CubeTypeTag tag = GameViewUtil::CubeTypeTag::Wall;
  // Height level of the top surface; -1 when nothing was found.
  int32_t stairs = -1;

  // The cell i cells ahead of the character's facing (0: the one under it), read with the downward ray on the
  // tile layer; nothing found, or a tag that names no kind, reads as a wall at -1. hitObject, when given, gets the
  // tile object that was hit (null on a miss).
  static GameViewCube Probe(const Transform* from, int i, float stepSize = 2, float stairHeight = 1,
                            GameObject** hitObject = nullptr);
};

}  // namespace Game
