/*
 * Fills and opens the power-up offer for one item, and records the offer's numbers for analytics.
 * Closing it reports a refusal, hides the popup and refreshes the game's display. The numbers
 * recorded on opening are sent with the player's answer.
 */
#include "level/PowerupOfferPopup.h"

#include "level/GameManager.h"
#include "level/PowerUpBtn.h"
#include "level/PowerupOffer.h"

namespace game {

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}

}  // namespace

// Returns false, with the popup and the selection left as they were, when the settings or a
// matching bundle are missing; the caller can then go on without an offer.
bool PowerupOfferPopup::DisplayPopup(ItemIDs powerupSelected) {
  const std::string word = PowerupOffer::OfferWord(powerupSelected);
  const std::optional<PowerupOfferData> data = PowerupOffer::Data();
  const std::optional<OfferBundle> bundle = data ? PowerupOffer::Bundle(*data, word) : std::nullopt;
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
    // Hammer has no case of its own and is handled here.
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
  PowerupOffer::SetOfferProperty("powerupCount", std::to_string(bundle->PowerupCount));
  PowerupOffer::SetOfferProperty("coinCount", std::to_string(bundle->CoinCount));
  return true;
}

void PowerupOfferPopup::OpenPopup() {
  if (engine::GameObject* popup = targetPopup.get()) popup->SetActive(true);
}

void PowerupOfferPopup::ClosePopup() {
  // Sending clears the recorded properties, so if an answer has already gone out, this call sends
  // nothing more.
  PowerupOffer::SendOfferResultsAnalytics("refused");
  GameManager* game = GameManager::instance.get();
  if (game) game->powerupOfferDisplayed = false;
  if (engine::GameObject* popup = targetPopup.get()) popup->SetActive(false);
  // The refresh comes last, once the flag is down and the popup hidden.
  if (game) {
    game->UpdateCoinsText();
    game->TriggerHelpingHand(false);
    game->CheckPowerShimmer();
  }
}

// Turns on the icon at the index and turns the others off: 2 leaves just the third one showing,
// and -1 matches none, so all are hidden.
void PowerupOfferPopup::ToggleCorrectSprite(int index) {
  for (std::size_t i = 0; i < spriteIcons.size(); ++i) {
    if (engine::GameObject* icon = spriteIcons[i].get()) icon->SetActive(static_cast<int>(i) == index);
  }
}

}  // namespace game
