#pragma once
#include "app/records/ItemIDs.h"
#include "engine/core/Json.h"

namespace game {

// A randomised award: between Min and Max of an item, with a probability.
struct TreasureAward {
  ItemIDs Id = ItemIDs::LookAhead;
  int Min = 0;
  int Max = 0;
  float Probability = 0;
};
VORNA_JSON(TreasureAward, Id, Min, Max, Probability)

}  // namespace game
