#pragma once
#include "engine/scene/Component.h"

// Sits on a tree tile: the tree's idle animation stands still while the run is paused.
class Tree : public Component {
 public:
  // Follows the game view's pause.
  void Start() override;
};
