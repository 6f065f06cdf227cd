#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

// A 4x4 matrix of floats, column vectors (m[row][col]), for translate-rotate-scale chains.
struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 identity() { return {}; }
  // Translation, then rotation, then scale applied to a point (scale first, as a transform does).
  static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);
  // The inverse; identity when the matrix is singular.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  Matrix4x4 operator*(const Matrix4x4& o) const;
  // Transforms a point with the projective divide.
  Vector3 MultiplyPoint(Vector3 p) const;
  // Transforms a point, ignoring the bottom row.
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // Transforms a direction (no translation).
  Vector3 MultiplyVector(Vector3 v) const;
  Vector3 GetColumn3(int c) const { return {m[0][c], m[1][c], m[2][c]}; }
  bool operator==(const Matrix4x4& o) const;
};
