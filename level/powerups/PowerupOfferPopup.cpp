/*
 * Fills the offer popup from the chosen power-up's bundle, opens it, and on closing reports a
 * refusal and refreshes the game's display. DisplayPopup finishes its checks before it changes a
 * field, so a false return leaves the earlier selection and texts in place.
 */
#include "level/powerups/PowerupOfferPopup.h"

#include "app/economy/PowerupOffers.h"
#include "level/game/GameManager.h"
#include "level/powerups/PowerUpBtn.h"
#include "level/powerups/PowerupOffer.h"

namespace game {

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}

}  // namespace

bool PowerupOfferPopup::DisplayPopup(ItemIDs powerupSelected) {
  const std::optional<OfferBundle> bundle =
      PowerupOffers::GetPowerupOfferData() ? PowerupOffer::BundleFor(powerupSelected) : std::nullopt;
  if (!bundle) return false;
  switch (powerupSelected) {
    case ItemIDs::Undo:
      selectedPowerUp = undoPower;
      break;
    case ItemIDs::WildCard:
      selectedPowerUp = wildCardPower;
      break;
    case ItemIDs::Fan:
      selectedPowerUp = fanPower;
      break;
    // The hammer lands here. An id with no offer word has already returned above, since BundleFor
    // gives it no bundle.
    default:
      selectedPowerUp = hammerPower;
      break;
  }
  selectedItemId = powerupSelected;
  ToggleCorrectSprite(PowerupOffer::PictureIndex(powerupSelected));
  SetText(headerText, bundle->HeaderText);
  SetText(descriptionTextOne, bundle->DescriptionLine1);
  SetText(descriptionTextTwo, bundle->DescriptionLine2);
  SetText(powerupCountText, std::to_string(bundle->PowerupCount));
  SetText(percentOffText, bundle->PercentOff);
  SetText(coinCountText, std::to_string(bundle->CoinCount));
  OpenPopup();
  PowerupOffers::SetOfferProperty("powerupCount", std::to_string(bundle->PowerupCount));
  PowerupOffers::SetOfferProperty("coinCount", std::to_string(bundle->CoinCount));
  return true;
}

void PowerupOfferPopup::OpenPopup() {
  if (engine::GameObject* popup = targetPopup.get()) popup->SetActive(true);
}

void PowerupOfferPopup::ClosePopup() {
  // Also lets coin changes reach the coin texts again.
  PowerupOffers::SendOfferResultsAnalytics("refused");
  GameManager* game = GameManager::instance.get();
  if (engine::GameObject* popup = targetPopup.get()) popup->SetActive(false);
  if (game) {
    // Has to follow the analytics call above, which first lets coin changes through to the texts.
    game->UpdateCoinsText();
    game->TriggerHelpingHand(false);
    game->CheckPowerShimmer();
  }
}

// The icon at `index` is shown and the others are hidden; -1 matches no slot and hides them all.
// The list must keep PictureIndex's order, so that 2 shows Undo.
void PowerupOfferPopup::ToggleCorrectSprite(int index) {
  for (std::size_t i = 0; i < spriteIcons.size(); ++i) {
    if (engine::GameObject* icon = spriteIcons[i].get()) icon->SetActive(static_cast<int>(i) == index);
  }
}

}  // namespace game
