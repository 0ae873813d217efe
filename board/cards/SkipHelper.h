#pragma once

#include <optional>

#include "board/cards/Card.h"
#include "board/turn/IUndo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

class CardGui;

// Takes back a skipped card.
class SkipHelper : public engine::Behaviour, public IUndo {
 public:
  void RegisterToUndo(const Card& card);
  void Undo() override;

  engine::Ref<CardGui> floaterGui;
  engine::Ref<CardGui> flipperGui;
  engine::Vector3 targetStartPos;
  std::optional<Card> skippedCard;
  float flipSeconds = 0.35f;
  float returnSeconds = 0.35f;

 private:
  engine::Routine ReturnSkippedCard();
};

}  // namespace game
