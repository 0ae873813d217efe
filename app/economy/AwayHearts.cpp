/*
 * Works out the hearts regained from the seconds away, the seconds left and the period length;
 * ElapsedSeconds turns two times into such a count.
 */
#include "app/economy/AwayHearts.h"

#include <algorithm>
#include <limits>

namespace game {

AwayHearts AwayHearts::Compute(int elapsed, int left, int period) {
  AwayHearts out;
  if (elapsed <= 0) return out;
  // Keeps the division below defined for a period of 0 or less.
  period = std::max(1, period);
  if (elapsed < left) {
    out.nextHeartSeconds = left - elapsed;
    return out;
  }
  // 64 bits: a negative stored `left` cannot overflow the difference.
  int64_t rest = int64_t{elapsed} - std::max(0, left);
  // The period that was running gives one heart, each whole period after it another: elapsed 100,
  // left 10, period 40 leave a rest of 90, so 3 hearts and 30 seconds to the next.
  int64_t hearts = 1;
  if (rest >= 1) {
    hearts += rest / period;
    rest %= period;
  }
  out.hearts = static_cast<int>(std::min<int64_t>(hearts, std::numeric_limits<int>::max()));
  out.nextHeartSeconds = static_cast<int>(period - rest);
  out.restored = true;
  return out;
}

int AwayHearts::ElapsedSeconds(engine::DateTime from, engine::DateTime to) {
  const int64_t seconds = (to - from).ticks / engine::TimeSpan::TicksPerSecond;
  return static_cast<int>(
      std::clamp<int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace game
