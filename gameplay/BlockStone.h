#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

class ParticleSystem;

namespace Game {

// Sits on a stone tile: the first time the character touches the stone it bursts into pieces with a sound. The
// tile itself stays, so the cell still blocks the way.
class BlockStone : public Component {
 public:
  // Template of the whole stone.
  Prefab stoneObject;
  // Template of the broken stone: its children are the pieces, each with a rigid body.
  Prefab stoneClackObject;
  // Set in the scene; not used.
  GameObject* stoneClackPiece1 = nullptr;
  GameObject* stoneClackPiece2 = nullptr;
  ParticleSystem* stoneParticle = nullptr;
  // The whole stone shown now.
  Ref<GameObject> stoneCopy;
  // The broken stone of the last burst.
  Ref<GameObject> stoneClackCopy;
  // This stone has burst since it was last taken from its pool.
  bool wasAtack = false;

  // Puts the whole stone on the tile.
  void Wake() override;
  // Clears what is left of an earlier burst.
  void OnEnable() override;
  // Makes the stone whole again for its next use.
  void OnDisable() override;
  // Bursts on the character's first touch.
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace Game
