#pragma once
#include "engine/math/Vector.h"

// A rotation as a unit quaternion. Euler angles are degrees applied Z, then X, then Y, in the left-handed world
// (+Y up, +Z forward); angles read back lie in [0, 360).
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quaternion&) const = default;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  // The rotation of the given Euler angles in degrees (Z, then X, then Y).
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
  // A turn of angle degrees about axis (any length; a zero axis gives identity).
  static Quaternion AngleAxis(float angleDeg, Vector3 axis);
  // The rotation whose forward is along forward and whose up is as close to up as possible; identity for a zero
  // forward.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  // The shortest rotation taking direction from onto direction to.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // Spherical blend the short way round, t clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  // Spherical blend the short way round, t used as given.
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Turns from towards to by at most maxDegrees.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  // The opposite rotation.
  static Quaternion Inverse(Quaternion q);
  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // The angle in degrees between two rotations.
  static float Angle(Quaternion a, Quaternion b);
  // The same rotation scaled to unit length; identity for a zero quaternion.
  static Quaternion Normalize(Quaternion q);

  // The Euler angles of this rotation in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion normalized() const { return Normalize(*this); }

  // Applies other first, then this.
  constexpr Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Rotates a vector.
  constexpr Vector3 operator*(Vector3 v) const {
    // v + 2w(q x v) + 2 q x (q x v), with q the vector part.
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
  }
};

// Wraps an angle in degrees into [0, 360), folding values a hair under 360 to 0.
float NormalizeAngle360(float deg);
