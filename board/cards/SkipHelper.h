#pragma once

#include <optional>

#include "board/cards/Card.h"
#include "board/turn/IUndo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

class CardGui;
class DeckFlip;
class GameDeck;

// Takes back a skipped card: the card dealt after the skip turns back onto the stack, and the
// skipped card flies back from where the toss threw it.
class SkipHelper : public engine::Behaviour, public IUndo {
 public:
  void RegisterToUndo(const Card& card);
  void Undo() override;

  engine::Ref<DeckFlip> cardFlip;
  engine::Ref<GameDeck> deck;
  engine::Ref<CardGui> floaterGui;
  engine::Ref<CardGui> flipperGui;
  engine::Vector3 targetStartPos;
  std::optional<Card> skippedCard;
  // The floater's pivot at rest, given back after the flight.
  engine::Vector2 floaterPivot{0.5f, 1.f};
  // The waits where the board has no flip card.
  float flipSeconds = 0.35f;
  float returnSeconds = 0.35f;

 private:
  engine::Routine ReturnSkippedCard();
  void SetFloaterAlpha(float alpha);
};

}  // namespace game
