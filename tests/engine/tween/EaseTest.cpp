/*
 * Compares the easing curves with known values at sample points, then checks that each curve
 * starts at exactly 0, ends at exactly 1 and holds those values outside that range.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {
struct EaseCase {
  Ease ease;
  float t;
  float expected;
};
}  // namespace

TEST(Ease, CurvesAtSamplePoints) {
  // For example, InExpo at 0.5 is 2^(10 * (0.5 - 1)) = 2^-5 = 0.03125, and OutExpo mirrors it as 1
  // - 0.03125.
  const EaseCase cases[] = {
      {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InOutExpo, 0.75f, 0.984375f},
      {Ease::OutBack, 0.5f, 1.0876975f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST(Ease, EndsAreExactAndOutBackOvershoots) {
  // Runs by enum value up to OutBack, so a curve placed after it would not be covered.
  for (int e = 0; e <= static_cast<int>(Ease::OutBack); ++e) {
    Ease ease = static_cast<Ease>(e);
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << e;
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << e;
    // Progress outside 0..1 never reaches the curve.
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << e;
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << e;
  }
  float peak = 0;
  for (int i = 1; i < 100; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, i / 100.0f));
  EXPECT_NEAR(peak, 1.1f, 0.005f);
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}
