#pragma once

#include <memory>

namespace game {

class Dictionary;

// The "Game" scene: the board, the HUD, the dialogs and the game manager.
class GameScene {
 public:
  // Registers the scene's builder under "Game".
  static void Register();
  // Word lists to use in place of reading the shipped ones at every load.
  static void UseDictionary(std::shared_ptr<const Dictionary> dictionary);
};

}  // namespace game
