#pragma once
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "gameplay/Pool.h"

namespace Game {

// Makes the character's smoke puffs from a pool: a trail while walking and a burst of four around a jump.
class ZubzubSmokeController : public Component {
 public:
  // Id of every puff tween; the game's pause and reset never reach it.
  static constexpr const char* kSmokeAnimId = "ZubzubAnim";

  // The pool of puff objects.
  Pool* smokePool = nullptr;
  // Cool-down of walk puffs, in seconds.
  float time = 0;

  // Called on every frame of a walk: at most one puff every 0.125 s, blown along dir.
  void CreateWalkSmokes(float size, Vector3 dir);
  // Four puffs around the spot the character stands on now, after delay seconds.
  void CreateJumpSmokes(float delay);
};

}  // namespace Game
