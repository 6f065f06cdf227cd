#pragma once
#include "engine/scene/Component.h"

namespace Game {

// Spins the particle effect shown after a goal.
class GoalParticles : public Component {
 public:
  // Degrees of yaw per second.
  static constexpr float kSpinSpeed = -100.0f;

  // Turns the object a frame's worth.
  void Update() override;
};

}  // namespace Game
