#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {

class CardDrag;
class GameDeck;

// Draws the deck's state on the scene: the stack picture it names, the floater's
// alpha, and the flight points and distances in the canvas's current scale.
class DeckView final : public engine::Behaviour {
 public:
  void LateUpdate() override;

  engine::Ref<GameDeck> deck;
  engine::Ref<CardDrag> drag;
  engine::Ref<engine::Image> stackImage;
  engine::Ref<engine::CanvasGroup> floaterGroup;
  // The undone skip's card comes back from here, off the face-up card in canvas units.
  engine::Vector2 skipReturnFrom{0, -200};
  // Board distance of one world unit at a canvas scale of 1.
  float pixelsPerUnit = 100.f;

 private:
  std::string shownSprite_;
};

}  // namespace game
