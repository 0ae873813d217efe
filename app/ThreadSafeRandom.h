#pragma once
#include "engine/core/Random.h"

namespace game {

struct ThreadSafeRandom {
  // The calling thread's generator. The main thread draws from the rules' stream, so a
  // seeded run shuffles the same; any other thread has its own, seeded on first use with
  // (tick count in ms x 31 + thread id) in 32-bit arithmetic.
  static engine::RandomStream& ThisThreadsRandom();
};

}  // namespace game
