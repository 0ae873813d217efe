#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

class CardGui;
class GameDeck;
class GameManager;
class LetterBox;

// The game scene's power-up pieces, built in code: the four item buttons' counts, prices
// and free badges, the wild card's letter choice and flight, the fan's row targets and the
// fan itself, the hammer's targets and its sequence, each box's tween object, the power-up
// offer popup, and the flip of the deck's next card.
class PowerupScene {
 public:
  using CardPicture = std::function<CardGui*(const std::string& name, engine::GameObject* parent,
                                             engine::Vector2 at, float size)>;
  struct Parts {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* board = nullptr;
    engine::GameObject* powerupBar = nullptr;
    engine::GameObject* faceUpCard = nullptr;
    GameDeck* deck = nullptr;
    std::vector<LetterBox*> boxes;  // row by row, six a row
    CardPicture cardPicture;
  };
  // Called once the board, the HUD and the deck are built, before the covers above them.
  static void Build(const Parts& parts, GameManager* game);
};

}  // namespace game
