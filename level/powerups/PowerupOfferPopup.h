#pragma once

#include <vector>

#include "app/records/ItemIDs.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

class PowerUpBtn;

// The popup that offers one power-up (a bundle from the remote offer settings).
class PowerupOfferPopup : public engine::Behaviour {
 public:
  // Fills and opens the popup; false when the power-up has no offer or no bundle.
  bool DisplayPopup(ItemIDs powerupSelected);
  void OpenPopup();
  void ClosePopup();
  void ToggleCorrectSprite(int index);
  ItemIDs GetPowerupOfferItemId() const { return selectedItemId; }
  PowerUpBtn* GetTargetedPowerUp() const { return selectedPowerUp.get(); }
  bool IsOpen() const { return targetPopup && targetPopup->activeSelf(); }

  engine::Ref<engine::Text> headerText, descriptionTextOne, descriptionTextTwo, percentOffText,
      powerupCountText, coinCountText;
  engine::Ref<engine::GameObject> targetPopup;
  std::vector<engine::Ref<engine::GameObject>> spriteIcons;  // Fan, Hammer, Undo, Wild Card
  engine::Ref<PowerUpBtn> undoPower, wildCardPower, fanPower, hammerPower;
  ItemIDs selectedItemId = ItemIDs::Undo;
  engine::Ref<PowerUpBtn> selectedPowerUp;
};

}  // namespace game
