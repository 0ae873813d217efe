#pragma once

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The game scene's link to the player economy: makes the economy when no earlier scene has,
// lets it read the level in play, and sends the board's mission progress to the missions.
class LevelEconomy {
 public:
  // Called when the game scene is built.
  static void Connect();
  // The scene's coin balance follows the economy, and its Undo button pays through it.
  static void AttachHud(engine::Button* undoButton, engine::Text* coinText);
};

}  // namespace game
