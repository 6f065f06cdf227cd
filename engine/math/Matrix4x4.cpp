/*
 * Builds, multiplies, inverts and applies 4x4 matrices that act on column vectors. TRS puts the
 * rotated, scaled axes in the first three columns and the position in the fourth, and the Multiply
 * methods read that same layout. In a product a * b, b therefore acts on the point first.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion rot, Vector3 scale) {
  // Each column is where a unit axis lands after scale and rotation; the bottom row keeps its
  // default 0, 0, 0, 1. With no rotation, x scale 2 and x position 5, the point (1, 0, 0) goes to
  // x = 2 + 5 = 7.
  Vector3 cx = rot * Vector3{scale.x, 0, 0};
  Vector3 cy = rot * Vector3{0, scale.y, 0};
  Vector3 cz = rot * Vector3{0, 0, scale.z};
  Matrix4x4 r;
  r.m[0][0] = cx.x; r.m[0][1] = cy.x; r.m[0][2] = cz.x; r.m[0][3] = pos.x;
  r.m[1][0] = cx.y; r.m[1][1] = cy.y; r.m[1][2] = cz.y; r.m[1][3] = pos.y;
  r.m[2][0] = cx.z; r.m[2][1] = cy.z; r.m[2][2] = cz.z; r.m[2][3] = pos.z;
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
  return r;
}

Matrix4x4 Matrix4x4::inverse() const {
  // Gauss-Jordan with partial pivoting, in double for headroom.
  double a[4][8];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      a[i][j] = m[i][j];
      // The right half starts as identity and goes through the same row steps as the left, so it
      // holds the inverse once the left half has become identity.
      a[i][j + 4] = i == j ? 1 : 0;
    }
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    // No usable pivot is left, as when one axis has scale 0.
    if (std::fabs(a[pivot][c]) < 1e-12) return identity();
    if (pivot != c)
      for (int j = 0; j < 8; ++j) std::swap(a[c][j], a[pivot][j]);
    double inv = 1.0 / a[c][c];
    for (int j = 0; j < 8; ++j) a[c][j] *= inv;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      // Copied first, because the loop overwrites a[r][c] when j reaches c.
      double f = a[r][c];
      for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
    }
  }
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = static_cast<float>(a[i][j + 4]);
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector3 r = MultiplyPoint3x4(p);
  float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
  // A TRS matrix gives w = 1, so the divide changes nothing there; w = 0 returns the point
  // undivided.
  return w != 0 ? r / w : r;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

bool Matrix4x4::operator==(const Matrix4x4& o) const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (m[i][j] != o.m[i][j]) return false;
  return true;
}
