#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// A seedable stream of random numbers (xoshiro256**), the same on every platform.
class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 0x5eedULL) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t NextU64();
  // Integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // Float in [min, max].
  float Range(float min, float max);
  // Float in [0, 1].
  float Value();
  Vector3 InsideUnitSphere();
  Vector2 InsideUnitCircle();

 private:
  uint64_t s_[4] = {};
};

// The two streams of the game: rules (deals, picks) and presentation (effects),
// so a seeded headless run deals the same game as the window.
class Random {
 public:
  static RandomStream& Rules();
  static RandomStream& Presentation();
  static void SeedAll(uint64_t seed);
};

}  // namespace engine
