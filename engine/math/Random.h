#pragma once
#include <cstdint>

#include "engine/math/Quaternion.h"

// The game's seedable random source (xorshift128); the same seed gives the same sequence on every machine.
class Random {
 public:
  // Restarts the sequence from a seed.
  static void InitState(uint32_t seed);
  // A float in [0, 1], both ends included.
  static float value();
  // An int in [min, max), max excluded; min when the range is empty.
  static int Range(int min, int max);
  // A float in [min, max], both ends included.
  static float Range(float min, float max);
  // A uniformly random rotation.
  static Quaternion rotation();
  // A uniformly random point inside the unit sphere.
  static Vector3 insideUnitSphere();

 private:
  static uint32_t Next();
};
