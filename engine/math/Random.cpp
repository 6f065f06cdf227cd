/*
 * Draws all random values from one shared xorshift state, advanced by Next. InitState replaces
 * that state, and the other methods shape one or more draws into numbers, rotations or points.
 * Adding, removing or reordering a draw therefore changes every later result for the same seed.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace {
struct State {
  uint32_t x = 0, y = 0, z = 0, w = 0;
};

State Seeded(uint32_t seed) {
  // The same mixing of the seed into four words as the usual xorshift128 seeding.
  State s;
  s.x = seed;
  // The + 1 keeps the state from being all zeros, which xorshift could never leave: seed 0 gives y
  // = 1.
  s.y = s.x * 1812433253u + 1;
  s.z = s.y * 1812433253u + 1;
  s.w = s.z * 1812433253u + 1;
  return s;
}

State& Current() {
  // Without InitState the sequence is that of seed 0.
  static State state = Seeded(0);
  return state;
}
}  // namespace

void Random::InitState(uint32_t seed) { Current() = Seeded(seed); }

uint32_t Random::Next() {
  State& s = Current();
  uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
  return s.w;
}

float Random::value() {
  // 23 random bits over 2^23 - 1 reach both 0 and 1 exactly.
  return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The difference is taken in 64 bits because it can exceed an int. For Range(10, 13) the span is
  // 3, and a draw of 7 gives 10 + 7 % 3 = 11.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(Next() % span));
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Quaternion Random::rotation() {
  // Shoemake's method: three uniform numbers to a uniform unit quaternion.
  double u1 = value(), u2 = value() * 2 * 3.14159265358979323846, u3 = value() * 2 * 3.14159265358979323846;
  double a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return Quaternion::Normalize({static_cast<float>(a * std::sin(u2)), static_cast<float>(a * std::cos(u2)),
                                static_cast<float>(b * std::sin(u3)), static_cast<float>(b * std::cos(u3))});
}

Vector3 Random::insideUnitSphere() {
  // Points in the cube are redrawn until one falls in the sphere, so the number of draws varies;
  // the limit bounds the loop.
  for (int i = 0; i < 64; ++i) {
    Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1) return p;
  }
  return {};
}
