#pragma once
#include "engine/scene/Component.h"

// Destroys its own object a set time after it starts.
class DestroyByTime : public Component {
 public:
  // Seconds of scaled time from the start to the destruction.
  float lifeTime = 0;

  // Schedules the destruction.
  void Start() override;
};
