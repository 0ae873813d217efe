/*
 * Reads the local clock at each call, so the number changes at local midnight.
 */
#include "app/extensions/DateTimeExtensions.h"

#include "engine/core/Clock.h"

namespace game {

int DateTimeExtensions::TodayAsInt() { return engine::Clock::Now().ToYyyyMMddInt(); }

}  // namespace game
