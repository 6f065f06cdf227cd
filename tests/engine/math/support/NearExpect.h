#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

// Expects two points to agree on every axis within eps.
inline void ExpectNear(Vector3 a, Vector3 b, const std::string& what, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Expects two rotations to turn the same way, whichever sign their quaternions carry.
inline void ExpectSameRotation(Quaternion a, Quaternion b, const std::string& what) {
  EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, 1e-5f) << what;
}
