#pragma once
#include <cstdint>

#include "engine/core/Random.h"

namespace game {

// One generator per thread, the main thread included, so no lock is taken. It is never the
// rules' stream: what the game shuffles for show must not change the deals a seed gives.
struct ThreadSafeRandom {
  // The calling thread's generator, made on its first use there and seeded with
  // (tick count in ms x 31 + the thread's id) in 32-bit arithmetic.
  static engine::RandomStream& ThisThreadsRandom();
  // Reseeds the calling thread's generator: a test pins the draws with it.
  static void SeedThisThread(uint32_t seed);
  // The thread's id in the seed: 1 for the first thread that asks, then 2, 3 and so on.
  static uint32_t ThisThreadsId();
};

}  // namespace game
