/*
 * Checks the math types against hand-worked values and against one another. Rounding, angle and
 * blend functions meet ties, range ends, NaN and values too large for an int. Rotations are mostly
 * compared through SameRotation or by turning a known vector, because different angles, or a
 * quaternion and its negative, can stand for the same turn. Random is checked by replaying a seed
 * and by the ranges of many draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/support/NearExpect.h"

namespace {
// For unit quaternions the dot product is the cosine of half the angle between them, so 1e-5
// allows about half a degree. fabs makes q and -q count as equal, as both give the same rotation.
bool SameRotation(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) > 1 - 1e-5f; }

TEST(Mathf, RoundingSignAndRemainderRules) {
  struct Case {
    float in, halfEven, sign;
    int trunc;
  };
  // Halves go to the even neighbour: 2.5 to 2, but 3.5 to 4. The -1.7 row separates rounding (-2)
  // from truncation (-1), and both zeros have sign 0.
  const Case cases[] = {
      {0.5f, 0, 1, 0},   {1.5f, 2, 1, 1},     {2.5f, 2, 1, 2},    {3.5f, 4, 1, 3}, {-0.5f, 0, -1, 0},
      {-1.5f, -2, -1, -1}, {-2.5f, -2, -1, -2}, {-1.7f, -2, -1, -1}, {0, 0, 0, 0},    {-0.0f, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::RoundHalfEven(c.in), c.halfEven) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.halfEven)) << c.in;
    EXPECT_EQ(Mathf::Sign0(c.in), c.sign) << c.in;
    EXPECT_EQ(Mathf::TruncToInt(c.in), c.trunc) << c.in;
  }
  // A plain cast of NaN or an out-of-range float to int is undefined in C++, so NaN becomes 0 and
  // large values stop at the int limits.
  EXPECT_EQ(Mathf::TruncToInt(std::nanf("")), 0);
  EXPECT_EQ(Mathf::TruncToInt(1e20f), std::numeric_limits<int>::max());
  EXPECT_EQ(Mathf::TruncToInt(-1e20f), std::numeric_limits<int>::min());
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(0.25f), 1);

  // The sky's rotation runs from 0 down towards -360 and wraps to 0.
  EXPECT_FLOAT_EQ(Mathf::Fmod(-0.025f, 360), -0.025f);
  // Floats near 360 are about 3e-5 apart, so the remainder cannot be as exact as in the line
  // above.
  EXPECT_NEAR(Mathf::Fmod(-360.025f, 360), -0.025f, 1e-4f);
  EXPECT_FLOAT_EQ(Mathf::Fmod(370, 360), 10);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-10, 360), 350);
  EXPECT_FLOAT_EQ(Mathf::Repeat(720, 360), 0);
}

TEST(Mathf, AnglesAndBlends) {
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
  // The short way from 350 to 10 is +20, half of it gives 360, and the result is not wrapped to 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 7), 0);
  EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1);
  EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Quaternion, EulerTurnsTheWorldAxesTheWayTheGameExpects) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right(), "yaw 90: forward to east");
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down(), "pitch 90: forward to down");
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up(), "roll 90: right to up");
  Quaternion composed = Quaternion::Euler(0, 40, 0) * Quaternion::Euler(25, 0, 0) * Quaternion::Euler(0, 0, 70);
  EXPECT_TRUE(SameRotation(Quaternion::Euler(25, 40, 70), composed)) << "applied Z, then X, then Y";
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(33, Vector3::up()), Quaternion::Euler(0, 33, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(33, Vector3::zero()), Quaternion::identity()));
}

TEST(Quaternion, EulerAnglesReadBackInRangeAndRebuildTheSameRotation) {
  struct Case {
    Vector3 in, out;
  };
  // A tiny negative angle must read back as 0, not as a value just below 360.
  const Case exact[] = {
      {{10, 20, 30}, {10, 20, 30}}, {{0, -90, 0}, {0, 270, 0}}, {{-10, 0, 0}, {350, 0, 0}},
      {{0, 360, 0}, {0, 0, 0}},     {{370, 0, 0}, {10, 0, 0}},  {{-0.00001f, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : exact) ExpectNear(Quaternion::Euler(c.in).eulerAngles(), c.out, "read back", 1e-3f);

  // At a pitch of 90 or -90, yaw and roll turn about the same axis, and a pitch of 135 has a
  // second set of angles, so the rebuilt rotation is compared instead of the numbers.
  const Vector3 any[] = {{30, 200, 0}, {90, 30, 0}, {-90, 10, 45}, {135, 270, 315}, {89.9f, 0, 12}};
  for (Vector3 e : any) {
    Vector3 back = Quaternion::Euler(e).eulerAngles();
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0);
      EXPECT_LT(v, 360);
    }
    EXPECT_TRUE(SameRotation(Quaternion::Euler(back), Quaternion::Euler(e))) << e.x << " " << e.y << " " << e.z;
  }
}

TEST(Quaternion, LookSlerpAndInverse) {
  ExpectNear(Quaternion::LookRotation(Vector3::right()).eulerAngles(), {0, 90, 0}, "look east");
  ExpectNear(Quaternion::LookRotation({0, -1, 1}).eulerAngles(), {45, 0, 0}, "look down the slope");
  ExpectNear(Quaternion::LookRotation(Vector3::down()) * Vector3::forward(), Vector3::down(), "along up");
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());

  Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
  ExpectNear(Quaternion::Slerp(a, b, 0.5f).eulerAngles(), {0, 45, 0}, "halfway");
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2), b)) << "t is clamped";
  // The same rotation as b, but with a negative dot product with a; without a sign flip the blend
  // would go the long way round.
  Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  ExpectNear(Quaternion::Slerp(a, negB, 0.5f).eulerAngles(), {0, 45, 0}, "the short way for either sign");
  EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3f);
  ExpectNear(Quaternion::RotateTowards(a, b, 30).eulerAngles(), {0, 30, 0}, "at most 30 degrees");

  Quaternion q = Quaternion::Euler(12, 250, 33);
  EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::identity()));
  ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::right()) * Vector3::up(), Vector3::right(), "from-to");
  // Opposite vectors have no single turning axis, so the test accepts any half turn that ends at
  // down.
  ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::down()) * Vector3::up(), Vector3::down(), "opposite");
}

TEST(Matrix4x4, TrsMatchesTheTransformChainAndInverts) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 1, -1});
  // (1, 0, 0) is scaled to (2, 0, 0), turned by yaw 90 to (0, 0, -2), then moved by (1, 2, 3) to
  // (1, 2, 1).
  ExpectNear(m.MultiplyPoint({1, 0, 0}), Vector3{1, 2, 1}, "scale, turn, then move");
  ExpectNear(m.MultiplyVector({0, 0, 1}), Vector3{-1, 0, 0}, "a direction ignores the move");
  Matrix4x4 id = m * m.inverse();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(id.m[i][j], i == j ? 1 : 0, 1e-5f);
  // A zero scale flattens one axis, so no inverse exists and identity is returned.
  Matrix4x4 singular = Matrix4x4::TRS({}, Quaternion::identity(), {0, 1, 1});
  EXPECT_EQ(singular.inverse(), Matrix4x4::identity());
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
  Random::InitState(42);
  std::vector<float> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::value());
  Random::InitState(42);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::value(), first[static_cast<size_t>(i)]);
  Random::InitState(43);
  EXPECT_NE(Random::value(), first[0]);

  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    float v = Random::value();
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 1);
    // Integer ranges leave out the upper end, while float ranges may include it. With 2000 draws
    // over five values, missing one is next to impossible.
    int r = Random::Range(-2, 3);
    EXPECT_GE(r, -2);
    EXPECT_LT(r, 3);
    seen.insert(r);
    float f = Random::Range(0.5f, 1.5f);
    EXPECT_GE(f, 0.5f);
    EXPECT_LE(f, 1.5f);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 1), 5);
  // The span between these limits does not fit in an int, so the width has to be worked out
  // without signed overflow.
  EXPECT_EQ(Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) <
                std::numeric_limits<int>::max(),
            true);
  Quaternion previous = Random::rotation();
  for (int i = 0; i < 20; ++i) {
    Quaternion r = Random::rotation();
    EXPECT_NEAR(Quaternion::Dot(r, r), 1, 1e-5f);
    EXPECT_FALSE(SameRotation(r, previous));
    previous = r;
  }
}
}  // namespace
