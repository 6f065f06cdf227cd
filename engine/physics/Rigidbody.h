#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

// How AddForce applies its vector.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// One recorded AddForce call.
struct AppliedForce {
  Vector3 force;
  ForceMode mode = ForceMode::Force;
  int64_t frame = 0;
};

// A body that moves by physics. Here it marks colliders as able to start contacts and records the forces it is
// given; nothing integrates them.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // Moved only by code, never by forces.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool on) { isKinematic_ = on; }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on) { useGravity_ = on; }
  float mass() const { return mass_; }
  void SetMass(float m);
  Vector3 velocity() const { return velocity_; }
  void SetVelocity(Vector3 v) { velocity_ = v; }

  // Records a force in the given mode.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  // Every force given so far, oldest first.
  const std::vector<AppliedForce>& forces() const { return forces_; }

 private:
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float mass_ = 1.0f;
  Vector3 velocity_{};
  std::vector<AppliedForce> forces_;
};
