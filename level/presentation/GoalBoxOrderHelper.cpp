/*
 * Turns the places gathered in the shared order into start delays, worked out once and then kept
 * until Reset clears all three statics together.
 */
#include "level/presentation/GoalBoxOrderHelper.h"

#include <algorithm>

#include "engine/core/StaticState.h"

namespace game {

std::vector<int32_t> GoalBoxOrderHelper::order;
std::map<int32_t, float> GoalBoxOrderHelper::orderAndDelay;
bool GoalBoxOrderHelper::doneOnce = false;

void GoalBoxOrderHelper::SetDelaysBasedOnOrder(float additionalDelay) {
  if (doneOnce) return;
  // With 0.3 between boxes, places 2, 0 and 1 sort to 0, 1, 2 and get delays 0, 0.3 and 0.6.
  std::sort(order.begin(), order.end());
  float delay = 0.f;
  for (int32_t place : order) {
    if (orderAndDelay.count(place)) {
      orderAndDelay[place] = delay;
      continue;
    }
    orderAndDelay[place] = delay;
    delay += additionalDelay;
  }
  doneOnce = true;
}

void GoalBoxOrderHelper::Reset() {
  order.clear();
  orderAndDelay.clear();
  doneOnce = false;
}

namespace {
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("GoalBoxOrderHelper", [] { GoalBoxOrderHelper::Reset(); });
}  // namespace

}  // namespace game
