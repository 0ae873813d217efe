/*
 * Shows the time left on a reward's timer and ends the button's free use when that time is gone.
 * EnableRewardTimer switches the object on, and Refresh then runs every frame until the economy
 * returns no time, at which point it hides and disables itself.
 */
#include "level/powerups/PowerupTimer.h"

#include <optional>

#include "app/economy/PlayerManager.h"
#include "level/powerups/PowerUpBtn.h"

namespace game {

void PowerupTimer::EnableRewardTimer(ItemIDs itemId) {
  itemIdString = ItemIDsName(itemId);
  // Cleared on each switch-on, so a timer that is already gone at the first Refresh hides the
  // countdown but leaves the free use alone.
  counting_ = false;
  gameObject()->SetActive(true);
  SetEnabled(true);
  Refresh();
}

void PowerupTimer::Update() { Refresh(); }

void PowerupTimer::Refresh() {
  const PlayerManager* economy = PlayerManager::instance.get();
  const std::optional<std::string> left = economy && !itemIdString.empty()
                                              ? economy->GetRewardTimeRemainingFromTimers(itemIdString)
                                              : std::nullopt;
  if (left) {
    if (engine::Text* text = rewardExpireText.get()) text->SetText(*left);
    if (engine::GameObject* name = caption.get()) name->SetActive(false);
    counting_ = true;
    return;
  }
  gameObject()->SetActive(false);
  SetEnabled(false);
  if (engine::GameObject* name = caption.get()) name->SetActive(true);
  PowerUpBtn* button = powerUpBtn.get();
  if (!button) return;
  // The free use lasts as long as the reward: once its time runs out the button is paid again.
  PlayerManager* pm = PlayerManager::instance.get();
  if (counting_ && pm && pm->CheckForFreeRewardActive(button->GetItemId())) {
    pm->RemoveFromFreePowerup(button->GetItemId());
    button->DisableFreeGui();
  }
  button->UpdateGui();
}

}  // namespace game
