#pragma once

namespace game {

// Builds the scene "Calendar": the daily challenge's month on a grid of day cells, the key bar
// with the month's gifts above it, the chosen day with its play button below, and the unlock,
// replay, boost and first-visit panels over them.
class CalendarScene {
 public:
  static constexpr const char* kName = "Calendar";
  static void Register();
};

}  // namespace game
