#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The game scene's link to the player economy: makes the economy when no earlier scene has,
// lets it read the level in play, and sends the board's mission progress to the missions.
class LevelEconomy {
 public:
  // Called when the game scene is built.
  static void Connect();
};

}  // namespace game
