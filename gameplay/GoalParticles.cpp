/*
 * Adds yaw scaled by the frame time, so the spin ignores the frame rate.
 */
#include "gameplay/GoalParticles.h"

#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"

namespace Game {

void GoalParticles::Update() {
  Vector3 e = transform()->eulerAngles();
  e.y += kSpinSpeed * Time::deltaTime();
  transform()->SetEulerAngles(e);
}

}  // namespace Game
