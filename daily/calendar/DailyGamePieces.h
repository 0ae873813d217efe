#pragma once

namespace game {

// The daily challenge's and the live event's pieces of the game scene (the four-key dialog, the
// keys' flight, the live event's words), registered for the game scene to reach.
class DailyGamePieces {
 public:
  static void Register();
};

}  // namespace game
