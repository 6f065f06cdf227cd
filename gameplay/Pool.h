#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace Game {

// Copies of one template that are switched on and off instead of being made and destroyed.
class Pool : public Component {
 public:
  // The template every copy is made from.
  Prefab Prefub;
  // Copies made when the pool wakes.
  int maxCount = 10;
  // Every copy made, in the order it was made.
  std::vector<Ref<GameObject>> objects;

  // Makes the first maxCount copies, all switched off, under the pool's own object.
  void Wake() override;
  // The first copy that is off, switched on; a new copy when every copy is in use.
  GameObject* GetInstance();
  // Switches every copy off.
  void DeactiveAll();

 private:
  GameObject* MakeCopy();
};

}  // namespace Game
