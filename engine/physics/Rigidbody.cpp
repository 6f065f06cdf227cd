/*
 * Keeps each body enrolled with the physics world from construction to destruction, and stamps
 * each force with the frame it was given in.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/loop/GameClock.h"
#include "engine/physics/PhysicsWorld.h"

Rigidbody::Rigidbody() { PhysicsWorld::Instance().AddBody(this); }

Rigidbody::~Rigidbody() { PhysicsWorld::Instance().RemoveBody(this); }

void Rigidbody::SetMass(float m) {
  if (std::isfinite(m) && m > 0) mass_ = m;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  forces_.push_back({force, mode, GameClock::Instance().frame});
}
