#pragma once
#include "engine/scene/Component.h"

// Shows the stage-map icon on its own object in the look of IF_1, opened and not cleared, for a test scene.
class MapIconTest : public Component {
 public:
  void Start() override;
};
