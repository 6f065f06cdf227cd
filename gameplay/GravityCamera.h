#pragma once
#include "engine/scene/Component.h"

// Makes its object bob up and down without end: its local y goes to 10.5 and back every 5 s.
class GravityCamera : public Component {
 public:
  // Starts the bobbing.
  void Start() override;
};
