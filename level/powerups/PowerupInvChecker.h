#pragma once

#include "app/records/ItemIDs.h"
#include "engine/core/Behaviour.h"
#include "level/game/GameSceneObjects.h"

namespace game {

// A tutorial's look at the player's stock: when it is switched on, the power-up button shows
// its owned count if the player has one, else its price.
class PowerupInvChecker : public engine::Behaviour {
 public:
  void OnEnable() override;

  ItemIDs id = ItemIDs::Undo;
  GameSceneObjects targetInv = GameSceneObjects::UndoBtnInv;
  GameSceneObjects targetCost = GameSceneObjects::UndoBtnCost;
};

}  // namespace game
