#pragma once

namespace game {

class PlayerData;

// The player's data as the daily challenge and the live event reach it: the application
// controller's once its boot has made it; without a controller (scenes opened alone), the
// economy's; else null.
class DailyPlayer {
 public:
  static PlayerData* Current();
};

}  // namespace game
