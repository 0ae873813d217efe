#pragma once

#include <functional>

#include "board/cards/Card.h"
#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

namespace game {

// The flip card's animations as the deck's pieces play them. The game scene's flip card plays
// them on its timelines; a board without one has none, and the deck's pieces then only wait.
class DeckFlip : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  // The face-up card turns over onto the stack.
  virtual void FlipCardToDeck(Action completion) = 0;
  virtual engine::Routine AnimateFlipCardToDeck(Action completion) = 0;
  // An undone skip's card comes back to the face-up place.
  virtual engine::Routine AnimateReturnSkippedCard(Action completion) = 0;
  // The flip card slides onto the stack without turning.
  virtual void SlideCardToDeck(Action completion) = 0;
  // The flip card rests: nothing playing, both faces hidden.
  virtual void ClearAnimation() = 0;
  // The flip card shows the card, turned on.
  virtual void SetCardGui(const Card* card) = 0;
};

}  // namespace game
