#pragma once
#include <cstdint>

#include "engine/core/DateTime.h"

namespace game {

// The hearts that came back while the app was away: `left` seconds were left of the running
// period when it went away, each heart takes `period` seconds.
struct AwayHearts {
  int hearts = 0;
  int nextHeartSeconds = 0;  // the new time to the next heart
  bool restored = false;     // a period ended while away

  // Nothing for an absence of 0 seconds or less (a clock set back).
  static AwayHearts Compute(int elapsed, int left, int period);
  // Whole seconds from `from` to `to`, truncated toward zero and held within 32 bits.
  static int ElapsedSeconds(engine::DateTime from, engine::DateTime to);
};

}  // namespace game
