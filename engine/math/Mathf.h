#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// Scalar helpers with the rounding and sign rules the game relies on.
struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
  static float RoundHalfEven(float v) { return std::nearbyint(v); }
  // RoundHalfEven as an int, saturating at the int range; NaN gives 0.
  static int RoundToInt(float v) { return SaturatingInt(std::nearbyint(v)); }
  // Drops the fraction towards zero as an int (-1.7 -> -1), saturating; NaN gives 0.
  static int TruncToInt(float v) { return SaturatingInt(std::trunc(v)); }
  // Largest whole number not above v, as an int, saturating; NaN gives 0.
  static int FloorToInt(float v) { return SaturatingInt(std::floor(v)); }
  // Smallest whole number not below v, as an int, saturating; NaN gives 0.
  static int CeilToInt(float v) { return SaturatingInt(std::ceil(v)); }

  // -1, 0 or 1; zero has sign 0 here, never 1.
  static constexpr float Sign0(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
  // Remainder of a / b with the sign of a (-0.025 mod 360 stays -0.025).
  static float Fmod(float a, float b) { return std::fmod(a, b); }
  // Remainder of t / length in [0, length), for wrapping angles and cycles.
  static float Repeat(float t, float length) {
    if (!(length > 0)) return 0;
    float r = t - std::floor(t / length) * length;
    return r >= length ? 0.0f : (r < 0 ? 0.0f : r);
  }

  static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  // Linear blend with t clamped to [0, 1].
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  // Linear blend with t used as given.
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where v lies between a and b, clamped to [0, 1]; 0 when a equals b.
  static constexpr float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
  // Shortest signed difference from angle a to angle b in degrees, in (-180, 180].
  static float DeltaAngle(float a, float b) {
    float d = Repeat(b - a, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
  }
  // Blends two angles in degrees the short way round, t clamped to [0, 1].
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
  // Moves current towards target by at most maxDelta.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign0(target - current) * maxDelta;
  }
  // True when two floats are equal up to a relative tolerance of a millionth.
  static bool Approximately(float a, float b) {
    float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * scale, 8 * std::numeric_limits<float>::epsilon());
  }

 private:
  static int SaturatingInt(float whole) {
    if (std::isnan(whole)) return 0;
    if (whole >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (whole <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
  }
};
