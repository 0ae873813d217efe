#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace game {

// The left-to-right order of the goal boxes one word fills: each box that waits adds its place,
// the first to be released computes every box's delay, the end of any fill clears it all.
class GoalBoxOrderHelper {
 public:
  static std::vector<int32_t> order;
  static std::map<int32_t, float> orderAndDelay;
  static bool doneOnce;

  // Boxes fill additionalDelay apart from the left; a place listed twice shares its delay.
  static void SetDelaysBasedOnOrder(float additionalDelay);
  static void Reset();
};

}  // namespace game
