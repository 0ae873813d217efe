/*
 * Prices a power-up, shows its count, cost or free badge, and decides what a tap does. SetupItem
 * has to run first, because the display, the payment check and Execute all read powerupInfo.
 * Execute goes from sound and hammer preview to the tutorial's free use, then to the payment
 * check, and ends in onUseItem or in the offer or store. CanPay just answers whether the use is
 * covered; nothing is deducted in this class, so spending is left to the economy and the onUseItem
 * listeners.
 */
#include "level/powerups/PowerUpBtn.h"

#include "app/economy/GameValues.h"
#include "app/economy/PlayerManager.h"
#include "app/store/StoreManager.h"
#include "board/BoardServices.h"
#include "board/turn/UndoManager.h"
#include "engine/core/Log.h"
#include "level/game/GameManager.h"
#include "level/game/LevelServices.h"
#include "level/powerups/HammerSequence.h"
#include "level/powerups/PowerupOffer.h"
#include "level/powerups/PowerupTimer.h"
#include "level/tutorial/TutorialManager.h"
#include "platform/settings/SettingsStore.h"

namespace game {

namespace {

bool NormalLevel() { return LevelServices::mode == GameModes::Normal; }

}  // namespace

std::string PowerUpBtn::CountText(int count) { return count >= 100 ? "99+" : std::to_string(count); }

void PowerUpBtn::SetupItem(const ItemInfo& info) {
  powerupInfo = info;
  // The price found under the item's name replaces the one in info, and a negative value becomes
  // 0, so -5 is shown and charged against as 0.
  powerupInfo.Cost = std::max(0, GameValues::GetValue(ItemIDsName(info.ID)));
  if (engine::Text* cost = coinCostText.get()) cost->SetText(std::to_string(powerupInfo.Cost));
  // This may activate the free reward that UpdateGui looks for, so it has to come first.
  EnableFreeGui();
  UpdateGui();
}

void PowerUpBtn::EnableFreeGui() {
  if (!NormalLevel()) return;
  PlayerManager* economy = PlayerManager::instance.get();
  if (!economy || !economy->CheckForFreeReward(powerupInfo.ID)) return;
  // Added just when not yet active, so setting the button up again does not add the reward a
  // second time.
  if (!economy->CheckForFreeRewardActive(powerupInfo.ID)) economy->AddToFreePowerup(powerupInfo.ID);
  if (engine::GameObject* badge = freeUseGui.get()) badge->SetActive(true);
  if (PowerupTimer* countdown = rewardTimer.get()) countdown->EnableRewardTimer(powerupInfo.ID);
}

void PowerUpBtn::DisableFreeGui() {
  if (engine::GameObject* badge = freeUseGui.get()) badge->SetActive(false);
}

void PowerUpBtn::UpdateGui() {
  const PlayerManager* economy = PlayerManager::instance.get();
  if (NormalLevel() && economy && economy->CheckForFreeRewardActive(powerupInfo.ID)) {
    // While a free use is active, neither the count nor the price is shown.
    if (engine::GameObject* holder = itemsRemainingHolder.get()) holder->SetActive(false);
    if (engine::GameObject* holder = itemCostHolder.get()) holder->SetActive(false);
    return;
  }
  ShowCurrentCount();
}

void PowerUpBtn::ShowCurrentCount() {
  const PlayerManager* economy = PlayerManager::instance.get();
  const int count = economy ? economy->GetItemCount(powerupInfo.ID) : 0;
  if (engine::Text* text = itemsRemainingText.get()) text->SetText(CountText(count));
  // The two holders exclude each other: at 0 items the price shows, from 1 item on the count does.
  // Without a PlayerManager the count is 0, so the price shows.
  if (engine::GameObject* holder = itemCostHolder.get()) holder->SetActive(count <= 0);
  if (engine::GameObject* holder = itemsRemainingHolder.get()) holder->SetActive(count > 0);
}

bool PowerUpBtn::CanPay() const {
  const PlayerManager* economy = PlayerManager::instance.get();
  if (!economy) return false;
  // A free mission use is a use the player has, whatever their stock and coins.
  if (NormalLevel() && economy->CheckForFreeRewardActive(powerupInfo.ID)) return true;
  return economy->GetItemCount(powerupInfo.ID) > 0 || economy->GetCoins() >= powerupInfo.Cost;
}

void PowerUpBtn::Execute() {
  GameManager* game = GameManager::instance.get();
  // A tap during a card drag is dropped here, before any sound or use.
  if (GameManager::isDraggingCard) {
    if (game) game->PauseHelpingHand();
    return;
  }
  switch (powerupInfo.ID) {
    case ItemIDs::Undo:
      // Undo stays silent when there is nothing to take back.
      if (UndoManager::instance && UndoManager::instance->GetCount() > 0)
        BoardServices::PlayAudio("undo", 0.8f);
      break;
    case ItemIDs::WildCard:
      BoardServices::PlayAudio("wildCard", 0.8f);
      break;
    default:
      BoardServices::PlayAudio("powerUpClick", 0.8f);
      break;
  }
  HammerSequence* hammer = game && powerupInfo.ID == ItemIDs::Hammer ? game->animatedHammer.get() : nullptr;
  // The hammer appears before payment is checked, so the failing path below has to hide it again
  // with UnSetup.
  if (hammer) hammer->Setup();
  const bool tutorial = BoardServices::Tutorial() != nullptr;
  const bool undo = powerupInfo.ID == ItemIDs::Undo;
  if (tutorial && undo) {
    // These tutorials hand out the undo they teach: it is spent like any other.
    const int level = LevelServices::CurrentLevel();
    if (level == 6 || level == 7) {
      // Marking the free use as taken makes this tap skip the free branch below and go through
      // CanPay. Repeating this on later taps is harmless, as WireUndo replaces its own listener.
      WireUndo(true);
      freeTutorialPowerupUsed = true;
    }
  }
  if (tutorial && !freeTutorialPowerupUsed) {
    onUseItem.Invoke();
    if (undo) {
      freeTutorialPowerupUsed = true;
      // Rewired after the invoke, so this free tap still runs the earlier listener and the
      // tutorial undo takes over from the next one.
      WireUndo(true);
    }
    return;
  }
  if (!CanPay()) {
    if (hammer) hammer->UnSetup();
    CheckIfShouldDisplayOfferOrStore();
    return;
  }
  onUseItem.Invoke();
}

void PowerUpBtn::TutorialUp() {
  Execute();
  if (powerupInfo.ID == ItemIDs::Undo) return;
  if (TutorialManager* host = TutorialManager::i.get())
    host->AdvanceStep(TutorialAdvanceEvent::TutorialUp, true);
}

void PowerUpBtn::WireUndo(bool tutorialUndo) {
  // A handle of 0 means nothing is wired yet. Removing the old listener first keeps one tap from
  // undoing twice.
  if (undoUse_ != 0) onUseItem.RemoveListener(undoUse_);
  undoUse_ = onUseItem.AddPersistentListener([tutorialUndo] {
    UndoManager* undo = UndoManager::instance.get();
    if (!undo) return;
    // Once the tutorial has handed the level back, the tutorial's undo would refuse every tap.
    if (tutorialUndo && BoardServices::Tutorial()) {
      undo->TutorialExecuteUndo();
    } else {
      undo->ExecuteUndo();
    }
  });
}

bool PowerUpBtn::CheckIfShouldPolish() {
  // Level 16 gives false and level 17 without the key gives true. Once the key is set, a counter
  // of 0 or 1 gives false and 2 gives true.
  return LevelServices::CurrentLevel() > 16 &&
         (!platform::Prefs::HasKey("HasSeenShimmer") ||
          platform::Prefs::GetInt("TimesSeenBoostPopupAfterShimmer", 0) > 1);
}

void PowerUpBtn::StartPolishTimer(float delay, bool isFirstButton) {
  // A restart replaces the pending timer, so two shimmers cannot be queued on one button.
  StopPolishTimer();
  polishTimer_ = StartCoroutine(PolishTimer(delay, isFirstButton));
}

void PowerUpBtn::StopPolishTimer() {
  if (!polishTimer_.isDone()) StopCoroutine(polishTimer_);
}

engine::Routine PowerUpBtn::PolishTimer(float delay, bool isFirstButton) {
  co_await engine::WaitForSeconds{delay + 10.f};
  PlayPolish();
  // Written after the shimmer has played, so a timer stopped early leaves the stored values alone.
  // The flag lets one button record it for the whole group.
  if (isFirstButton) {
    platform::Prefs::SetInt("HasSeenShimmer", 1);
    platform::Prefs::SetInt("TimesSeenBoostPopupAfterShimmer", 0);
  }
}

void PowerUpBtn::PlayPolish() {
  if (PolishTween* shine = polishTween.get()) shine->Play();
}

void PowerUpBtn::CheckIfShouldDisplayOfferOrStore() {
  GameManager* game = GameManager::instance.get();
  // The offer comes before the store; the store opens when offers are not allowed or there is no
  // GameManager to show one.
  if (game && PowerupOffer::OfferAllowed()) {
    game->DisplayPowerupOffer(powerupInfo.ID);
    game->SetAnalyticValues(PowerupOffer::OfferWord(powerupInfo.ID), "powerupTapped");
    return;
  }
  DisplayStore();
}

void PowerUpBtn::DisplayStore() {
  const bool daily = LevelServices::mode == GameModes::Daily;
  // The entry point is set before the store loads, and differs between the daily challenge and
  // other modes.
  StoreManager::Get().setEntryPointAndTime(
      daily ? StoreManager::EntryPoint::gameboard_dailyChallenge_selectPowerupWithoutEnoughCoins
            : StoreManager::EntryPoint::gameboard_selectPowerupWithoutEnoughCoins);
  if (GameManager* game = GameManager::instance.get()) game->LoadStore();
}

}  // namespace game
