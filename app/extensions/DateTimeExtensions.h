#pragma once

namespace game {

struct DateTimeExtensions {
  // Today's local date as yyyyMMdd, e.g. 20240131.
  static int TodayAsInt();
};

}  // namespace game
