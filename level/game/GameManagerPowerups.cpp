// The game manager's side of the power-ups: what each use does and how it is paid and
// counted, the item buttons, the offer at level start and the store.
#include <algorithm>

#include "app/economy/BoostHelper.h"
#include "app/economy/Items.h"
#include "app/economy/MissionManager.h"
#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/economy/PowerupOffers.h"
#include "app/extensions/IntExtensions.h"
#include "app/store/StoreHelper.h"
#include "app/store/StoreManager.h"
#include "board/BoardLog.h"
#include "board/cards/WildCard.h"
#include "board/rows/GameRow.h"
#include "board/rows/LetterBox.h"
#include "board/turn/UndoManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "level/dialogs/DialogBox.h"
#include "level/game/GameManager.h"
#include "level/game/LevelServices.h"
#include "level/powerups/AnimateRevaved.h"
#include "level/powerups/BoostBtn.h"
#include "level/powerups/HammerPowerupHelper.h"
#include "level/powerups/HammerSequence.h"
#include "level/powerups/HelpingHandBoost.h"
#include "level/powerups/LetterBoxTweenObject.h"
#include "level/powerups/PowerUpBtn.h"
#include "level/powerups/PowerupOffer.h"
#include "level/powerups/PowerupOfferPopup.h"
#include "platform/settings/SettingsStore.h"

namespace game {

namespace {

// With no economy object the answer is false, so the use is treated as an ordinary one: it is
// counted, and the free list is left alone.
bool OnFreeList(ItemIDs id) {
  const PlayerManager* economy = PlayerManager::instance.get();
  return economy && economy->CheckForFreeRewardActive(id);
}

// A reference that is unset is skipped, so callers can pass optional scene objects without testing
// them first.
void SetShown(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

PowerupOfferPopup* GameManager::GetPowerupPopup() const { return powerupOfferPopup.get(); }
HammerSequence* GameManager::GetAnimatedHammer() const { return animatedHammer.get(); }

// Searches the four power-up buttons by the id they report and skips missing ones. The boost
// buttons are not searched, so a boost's id such as Revaved gives null, and callers must test the
// result.
PowerUpBtn* GameManager::ButtonFor(ItemIDs id) const {
  for (const engine::Ref<PowerUpBtn>& button : {undoBtn, wildCardBtn, hammerBtn, smashBtn}) {
    if (button && button->GetItemId() == id) return button.get();
  }
  return nullptr;
}

// ---- Set-up and display ----

void GameManager::SetupPowerups() {
  // Without an economy the callbacks are skipped, but the buttons, the targets and the coin labels
  // are still set up below.
  if (PlayerManager* economy = PlayerManager::instance.get()) {
    // Runs before the mission rewards are read, so the clearing cannot undo anything that later
    // call sets up.
    economy->ClearUnusedFreePowerups();
    if (MissionManager::missionsEnabled) economy->GetActiveMissionRewardInfo();
    // The callbacks hold a Ref instead of a bare this and test it on each call, because they can
    // run long after this method has returned.
    engine::Ref<GameManager> self(this);
    economy->SetupCallbacks(
        [self] {
          if (GameManager* g = self.get()) g->UpdateCoinsText();
        },
        [self](ItemIDs id) {
          if (GameManager* g = self.get()) g->UpdateItemGui(id);
        },
        gameObject());
  }
  SetupItemButtons();
  SmashBtnSetup();
  if (HammerPowerupHelper* helper = hammerPowerupHelper.get()) {
    // Turns off the targets of rows the level does not have, counting up to a board of four: with
    // two rows the calls are TurnOffRow(2) and TurnOffRow(3), with four there are none. gameRows
    // must therefore be filled before set-up.
    for (int r = static_cast<int>(gameRows.size()); r < 4; ++r) helper->TurnOffRow(r);
    helper->InitializeHammerTargetButtons();
  }
  UpdateCoinsText();
  ChangeUndoBtnStatus(false);
}

void GameManager::SetupItemButtons() {
  for (const auto& [button, id] :
       {std::pair{undoBtn, ItemIDs::Undo}, std::pair{wildCardBtn, ItemIDs::WildCard},
        std::pair{hammerBtn, ItemIDs::Hammer}, std::pair{smashBtn, ItemIDs::Fan}}) {
    PowerUpBtn* b = button.get();
    if (!b) continue;
    const ItemInfo* entry = Items::Find(id);
    ItemInfo info = entry ? *entry : ItemInfo{};
    // Written whether or not Items had an entry, so the button is still handed its own id when the
    // lookup fails. ButtonFor and UpdateItemGui find buttons by id.
    info.ID = id;
    b->SetupItem(info);
  }
  for (const auto& [button, id] :
       {std::pair{helpingHandBtn, ItemIDs::Revaved}, std::pair{scoreBonusBtn, ItemIDs::FirstClass},
        std::pair{shieldBtn, ItemIDs::ZodezazShield}}) {
    BoostBtn* b = button.get();
    if (!b) continue;
    const ItemInfo* entry = Items::Find(id);
    ItemInfo info = entry ? *entry : ItemInfo{};
    info.ID = id;
    b->SetupItem(info);
  }
}

void GameManager::SmashBtnSetup() {
  for (std::size_t i = 0; i < smashBtns.size(); ++i) {
    engine::GameObject* button = smashBtns[i].get();
    if (!button) continue;
    const bool used = i < gameRows.size();
    // A button within the rows is made interactable but not shown here; ShowFanTargets does that
    // when the fan is chosen. One beyond the rows is disabled and hidden.
    if (auto* b = button->GetComponent<engine::Button>()) b->SetInteractable(used);
    if (!used) button->SetActive(false);
  }
}

void GameManager::UpdateCoinsText() {
  // While an offer is displayed the labels keep their old text. DisplayPowerupOffer owns this
  // flag, so a coin change reported in that time reaches the labels at the next call after the
  // flag is cleared.
  if (powerupOfferDisplayed) return;
  const PlayerManager* economy = PlayerManager::instance.get();
  const std::string text =
      IntExtensions::ConvertToFormattedString(economy ? economy->GetCoins() : 0, "{0:n0}");
  for (const engine::Ref<engine::Text>& label : coinTextList) {
    if (engine::Text* t = label.get()) t->SetText(text);
  }
}

// Looks in both groups of buttons, because ButtonFor knows the power-ups but not the boosts. An id
// without a button changes nothing.
void GameManager::UpdateItemGui(ItemIDs id) {
  if (PowerUpBtn* button = ButtonFor(id)) button->UpdateGui();
  for (const engine::Ref<BoostBtn>& button : {helpingHandBtn, scoreBonusBtn, shieldBtn}) {
    if (BoostBtn* b = button.get(); b && b->GetItemId() == id) b->UpdateGui();
  }
}

void GameManager::UpdateItemGuis() {
  for (const engine::Ref<PowerUpBtn>& button : {undoBtn, wildCardBtn, hammerBtn, smashBtn}) {
    if (PowerUpBtn* b = button.get()) b->UpdateGui();
  }
  for (const engine::Ref<BoostBtn>& button : {helpingHandBtn, scoreBonusBtn, shieldBtn}) {
    if (BoostBtn* b = button.get()) b->UpdateGui();
  }
}

// The price comes from the button's own item record, so SetupItemButtons has to run first. A
// result of 0 can also mean that the button is missing, not that the item is free.
int GameManager::GetItemCost(ItemIDs id) const {
  const PowerUpBtn* button = ButtonFor(id);
  return button ? button->powerupInfo.Cost : 0;
}

void GameManager::CheckPowerShimmer() {
  if (!PowerUpBtn::CheckIfShouldPolish()) return;
  // Undo first, then the fan, the wild card and the hammer, 0.2 s apart.
  const engine::Ref<PowerUpBtn> order[] = {undoBtn, smashBtn, wildCardBtn, hammerBtn};
  for (int i = 0; i < 4; ++i) {
    // The delays are 0, 0.2, 0.4 and 0.6 s, taken from the place in the order, so a missing button
    // leaves a gap and the others keep their times. The flag is true for the undo button alone.
    if (PowerUpBtn* button = order[i].get()) button->StartPolishTimer(0.2f * static_cast<float>(i), i == 0);
  }
}

void GameManager::StopPowerShimmer() {
  if (!PowerUpBtn::CheckIfShouldPolish()) return;
  for (const engine::Ref<PowerUpBtn>& button : {undoBtn, smashBtn, wildCardBtn, hammerBtn}) {
    if (PowerUpBtn* b = button.get()) b->StopPolishTimer();
  }
}

void GameManager::ChangeUndoBtnStatus(bool status) {
  engine::CanvasGroup* group = undoBtnGroup.get();
  if (!group) return;
  group->interactable = status;
  // Half transparency marks the button as unavailable, matching the interactable flag set above.
  group->alpha = status ? 1.f : 0.5f;
}

void GameManager::ShowLetterPicker(bool on) { SetShown(letterPicker, on); }
void GameManager::ShowFanTargets(bool on) {
  SetShown(fanTargets, on);
  // The row test keeps surplus buttons hidden even when the targets are shown: with three rows,
  // buttons 0 to 2 follow the argument and later ones stay off.
  for (std::size_t i = 0; i < smashBtns.size(); ++i) SetShown(smashBtns[i], on && i < gameRows.size());
}

void GameManager::ShowHammerTargets(bool on) {
  if (HammerPowerupHelper* helper = hammerPowerupHelper.get()) helper->ShowTargets(on);
  if (!on) {
    // A hammer in the middle of its sequence is left alone, so hiding the targets does not cut the
    // blow short; one that is merely waiting is put away.
    if (HammerSequence* hammer = animatedHammer.get(); hammer && !hammer->IsRunning()) hammer->UnSetup();
  }
}

// ---- Paying and counting ----

void GameManager::CountPowerupUse(ItemIDs id) {
  // Free uses stay out of the level's counters. Callers count before they pay, because
  // PayForPowerup takes the id off the free list and a free use would then look like a paid one.
  if (OnFreeList(id) || !levelAnalyticData) return;
  switch (id) {
    case ItemIDs::Undo:
      ++levelAnalyticData->undoCount;
      break;
    case ItemIDs::WildCard:
      ++levelAnalyticData->wildCardCount;
      break;
    case ItemIDs::Fan:
      ++levelAnalyticData->fanCount;
      break;
    case ItemIDs::Hammer:
      ++levelAnalyticData->hammerCount;
      break;
    default:
      break;
  }
}

void GameManager::PayForPowerup(ItemIDs id) {
  // A tutorial use costs nothing: neither the economy nor the free list is touched, and the
  // displays need no refresh.
  if (BoardServices::Tutorial()) return;
  BoardServices::RedeemAbility(id);
  // Once redeemed, a free use is removed from the list and its button loses the free look, so the
  // next use of the same item is an ordinary one.
  if (OnFreeList(id)) {
    if (PowerUpBtn* button = ButtonFor(id)) button->DisableFreeGui();
    if (PlayerManager* economy = PlayerManager::instance.get()) economy->RemoveFromFreePowerup(id);
  }
  UpdateItemGui(id);
  UpdateCoinsText();
}

// ---- The uses ----

void GameManager::WildCardPowerUp(const std::string& letter) {
  GameDeck* deck = gameDeck.get();
  // Tested before anything is counted or paid, so an empty letter or a deck without an active card
  // costs the player nothing.
  if (!deck || !deck->GetActiveCard() || letter.empty()) return;
  PauseHelpingHand();
  CountPowerupUse(ItemIDs::WildCard);
  ClearZodezazdList();
  ShowBoardCovers(true);
  // The flight starts where the letter picker stands, or at the origin if there is no picker.
  const engine::Vector3 from = letterPicker ? letterPicker->transform().position() : engine::Vector3{};
  const Card card(letter, 1, 1);
  PayForPowerup(ItemIDs::WildCard);
  if (ITutorialHost* tutorial = BoardServices::Tutorial())
    tutorial->Report(TutorialAdvanceEvent::WildCardPowerupUsed, true);
  // What was placed before the wild card can no longer be taken back.
  if (UndoManager* undo = UndoManager::instance.get()) undo->ClearUndoList();
  engine::Ref<GameManager> self(this);
  // Holds what must wait for the card to arrive: the covers lifted, the card added to the deck,
  // then the round ended. The card is captured by value because this method may have returned by
  // then.
  auto landed = [self, card] {
    GameManager* game = self.get();
    if (!game) return;
    game->ShowBoardCovers(false);
    if (GameDeck* d = game->gameDeck.get()) d->AddWildCard(card);
    game->CheckPowerShimmer();
    game->TriggerHelpingHand(false);
    game->RoundEnded();
  };
  if (WildCard* flight = flyingWildCard.get()) {
    flight->ActivateWildCard(card, from, landed);
  } else {
    // With no flying card the picker is closed here and the landing steps run at once, so the
    // round still ends.
    ShowLetterPicker(false);
    landed();
  }
}

void GameManager::SmashPowerUp(int rowNum) {
  // The targets close before the row is checked, so they also go away when the fan turns out not
  // to be usable.
  ShowFanTargets(false);
  GameRow* row = rowNum >= 0 && rowNum < static_cast<int>(gameRows.size())
                     ? gameRows[static_cast<std::size_t>(rowNum)].get()
                     : nullptr;
  if (!row) return;
  // A fan that cannot leave a word is not used, and costs nothing.
  const std::optional<std::string> word = row->PickSmashWord();
  if (!word) {
    BoardLogWarning("GameManager: no fan word can score in row " + std::to_string(rowNum + 1) +
                    "; the fan is not used");
    return;
  }
  // Blocked only once a word is certain. The early returns above would otherwise leave the board
  // blocked with no RoundEnded to follow.
  ToggleClickBlocker(true);
  CountPowerupUse(ItemIDs::Fan);
  ClearZodezazdList();
  PayForPowerup(ItemIDs::Fan);
  smashTriggered = true;
  engine::Ref<GameManager> self(this);
  // The row gets the very word that was checked before payment, so the paid fan cannot end up with
  // a different pick.
  row->SmashRowWith(*word, [self] {
    if (GameManager* game = self.get()) game->RoundEnded();
  });
  TriggerHelpingHand(false);
  CheckPowerShimmer();
}

void GameManager::SmashPowerupTutorial() {
  ShowFanTargets(false);
  // The tutorial fan always plays on the first row and takes no row number from a target button.
  GameRow* row = gameRows.empty() ? nullptr : gameRows.front().get();
  if (!row) return;
  ToggleClickBlocker(true);
  if (levelAnalyticData) ++levelAnalyticData->fanCount;
  ClearZodezazdList();
  // Without a tutorial host the fan is redeemed like a normal one, but the free list is not
  // consulted.
  if (!BoardServices::Tutorial()) {
    BoardServices::RedeemAbility(ItemIDs::Fan);
    UpdateItemGui(ItemIDs::Fan);
    UpdateCoinsText();
  }
  engine::Ref<GameManager> self(this);
  row->SmashRowTutorial([self] {
    if (GameManager* game = self.get()) game->RoundEnded();
  });
  TriggerHelpingHand(false);
}

// Hides the targets through the helper and not through ShowHammerTargets(false), which would put
// away a hammer that is not yet running just before it is needed. An empty box is refused before
// anything is counted or paid.
void GameManager::HammerPowerupNew(LetterBox* targetBox) {
  if (!targetBox || !targetBox->GetCard()) return;
  // The targets go; the hammer waiting above the board stays for its blow.
  if (HammerPowerupHelper* helper = hammerPowerupHelper.get()) helper->ShowTargets(false);
  CountPowerupUse(ItemIDs::Hammer);
  ClearZodezazdList();
  PayForPowerup(ItemIDs::Hammer);
  hammerTriggered = true;
  ToggleClickBlocker(true);
  if (HammerSequence* hammer = animatedHammer.get()) {
    hammer->Play(targetBox, nullptr);
  } else if (auto* tweens = targetBox->gameObject()->GetComponent<LetterBoxTweenObject>()) {
    // Without the animation the blow lands at once.
    if (targetBox->GetLockCount() >= 1) {
      // A lock on the box takes the blow in place of the card; the card is hit when the lock count
      // is 0.
      tweens->HammerLock();
    } else {
      tweens->HammerCard();
    }
  }
  TriggerHelpingHand(false);
  CheckPowerShimmer();
  // The board stays blocked until the hammered row ends the round, also while its points
  // are counted after the hammer has gone.
}

void GameManager::UndoSkipTriggered() {
  // A use is either counted or taken off the free list, not both.
  if (!OnFreeList(ItemIDs::Undo)) {
    if (levelAnalyticData) ++levelAnalyticData->undoCount;
  } else {
    if (undoBtn) undoBtn->DisableFreeGui();
    if (PlayerManager* economy = PlayerManager::instance.get()) economy->RemoveFromFreePowerup(ItemIDs::Undo);
  }
  UpdateItemGui(ItemIDs::Undo);
}

// ---- The Revaved boost ----

HelpingHandBoost* GameManager::GetHelpingHandBoost() const { return helpingHandBoost.get(); }

// The test for an existing boost comes first and short-circuits, so a second call neither pays
// again nor adds a second component.
void GameManager::StartHelpingHandBoost() {
  // Paid like the other boosts, tutorial or not: a refused payment starts nothing.
  if (helpingHandBoost || !TakeChosenBoost(ItemIDs::Revaved)) return;
  if (levelAnalyticData) levelAnalyticData->revavedUsed = "true";
  if (levelResults) levelResults->bellHolpEnabled = "1";
  auto* boost = gameObject()->AddComponent<HelpingHandBoost>();
  boost->Init(revavedModes, revavedWord, wordTipDiag);
  boost->SetupRowReference(gameRows);
  boost->walkIn = animateRevaved;
  helpingHandBoost = boost;
  ShowBoostOn(wordTipsToggle.get());
  if (AnimateRevaved* walk = animateRevaved.get()) walk->AnimateToTarget();
}

void GameManager::TriggerHelpingHand(bool skip) {
  // Tutorials never start the timer from here. PauseHelpingHand has no such test, so stopping
  // works in either case.
  if (BoardServices::Tutorial()) return;
  if (HelpingHandBoost* boost = helpingHandBoost.get()) boost->StartHelpingHandTimer(skip);
}

void GameManager::PauseHelpingHand() {
  if (HelpingHandBoost* boost = helpingHandBoost.get()) boost->StopHelpingHand();
}

void GameManager::ResetBoostCoins() {
  if (PlayerManager* economy = PlayerManager::instance.get()) economy->ClearBoostCoinsSelected();
}

bool GameManager::TakeChosenBoost(ItemIDs id) {
  auto chosen = BoostHelper::boostList.find(id);
  if (chosen == BoostHelper::boostList.end() || !chosen->second) return false;
  // The choice is cleared before payment is tried, so it is used up whether or not the payment
  // succeeds, and a second call returns false without paying twice.
  chosen->second = false;
  if (BoardServices::RedeemAbility(id)) return true;
  engine::Debug::LogWarning("GameManager: the chosen " + ItemIDsName(id) +
                            " could not be paid; the level starts without it");
  return false;
}

void GameManager::ClearSelectedBoost() {
  std::vector<ItemIDs> keys;
  for (const auto& [id, on] : BoostHelper::boostList) keys.push_back(id);
  // Entries are set to false and kept in the map; TakeChosenBoost treats a false entry and a
  // missing one alike.
  for (ItemIDs id : keys) BoostHelper::boostList[id] = false;
}

// ---- The offer and the store ----

void GameManager::DetermineOfferToDisplay() {
  const std::optional<PowerupOfferData> data = PowerupOffers::GetPowerupOfferData();
  const PlayerData& player = LevelServices::Player();
  // Stays empty when no date was ever stored, which lets the candidate rules tell a first offer
  // from one with a stored date.
  std::optional<std::string> seen;
  if (platform::Prefs::HasKey("DatePowerupOfferSeen"))
    seen = platform::Prefs::GetString("DatePowerupOfferSeen", "");
  const PlayerManager* economy = PlayerManager::instance.get();
  const std::vector<ItemIDs> candidates = PowerupOffer::LevelStartCandidates(
      data, player.IsCustomer(), player.CurrentLevel(), seen, engine::Clock::Now(),
      [economy](ItemIDs id) { return economy ? economy->GetItemCount(id) : 0; });
  // Candidates are tried in order until the popup accepts one. The date is stored only then, so an
  // offer that could not be shown does not count as seen.
  for (ItemIDs id : candidates) {
    if (!DisplayPowerupOffer(id)) continue;
    SetAnalyticValues(PowerupOffer::OfferWord(id), "levelStart");
    platform::Prefs::SetString("DatePowerupOfferSeen", engine::Clock::Now().ToStoredString());
    return;
  }
}

bool GameManager::DisplayPowerupOffer(ItemIDs powerupSelected) {
  PowerupOfferPopup* popup = powerupOfferPopup.get();
  const bool shown = popup && popup->DisplayPopup(powerupSelected);
  // Also cleared when the popup refuses, so a failed attempt does not leave UpdateCoinsText
  // switched off.
  powerupOfferDisplayed = shown;
  if (shown) {
    PauseHelpingHand();
    StopPowerShimmer();
  }
  return shown;
}

void GameManager::SetAnalyticValues(const std::string& powerupType, const std::string& triggeredBy) {
  PowerupOffers::SetOfferProperty("powerupType", powerupType);
  PowerupOffers::SetOfferProperty("triggeredBy", triggeredBy);
  const Level* level = CurrentLevelData();
  if (Mode() == GameModes::Daily) {
    PowerupOffers::SetOfferProperty("levelType", "daily");
    // For a daily level the number property carries the challenge date; a main level sends its
    // number, or an empty string if it has none.
    PowerupOffers::SetOfferProperty("levelNumber", level ? level->dailyChallengeDate : std::string());
  } else {
    PowerupOffers::SetOfferProperty("levelType", "main");
    PowerupOffers::SetOfferProperty(
        "levelNumber", level && level->levelNumber ? std::to_string(*level->levelNumber) : std::string());
  }
}

void GameManager::LoadStore() {
  PauseHelpingHand();
  StopPowerShimmer();
  if (!engine::SceneManager::HasScene("Store")) {
    engine::Debug::LogWarning("GameManager: there is no store to open");
    return;
  }
  // Additive loading keeps the level's scene alive beneath the store, so play can resume from
  // StoreClosedEvent.
  engine::SceneManager::LoadSceneAsync("Store", engine::LoadSceneMode::Additive);
  engine::Ref<GameManager> self(this);
  StoreHelper::SubscribeToStoreClosingEvent(
      [self] {
        if (GameManager* game = self.get()) game->StoreClosedEvent();
      },
      gameObject());
}

void GameManager::LoadStoreForGamboardCoins() {
  const bool daily = Mode() == GameModes::Daily;
  // The entry point is set before LoadStore, so it is already in place when the store scene starts
  // loading. The other store openers keep the same order.
  StoreManager::Get().setEntryPointAndTime(
      daily ? StoreManager::EntryPoint::gameBoard_dailyChallenge_coinCounter
            : StoreManager::EntryPoint::gameBoard_coinCounter);
  LoadStore();
}

void GameManager::LoadStoreForLivesCoins() {
  StoreManager::Get().setEntryPointAndTime(StoreManager::EntryPoint::outOfLives_coinCounter);
  LoadStore();
}

void GameManager::LoadStoreForBoostCoins() {
  const bool daily = Mode() == GameModes::Daily;
  StoreManager::Get().setEntryPointAndTime(
      daily ? StoreManager::EntryPoint::boostSelect_dailyChallenge_coinCounter
            : StoreManager::EntryPoint::boostSelect_coinCounter);
  LoadStore();
}

void GameManager::LoadStoreOnContinueCoins() {
  StoreManager::Get().setEntryPointAndTime(StoreManager::EntryPoint::continue_coinCounter);
  LoadStore();
}

void GameManager::StoreClosedEvent() {
  UpdateCoinsText();
  UpdateItemGuis();
  // Lives bought in the store: the heart dialog gives way to the level-start dialog.
  bool dialogShown = false;
  if (DialogBox* hearts = heartDialog.get(); hearts && hearts->IsShown()) {
    PauseHelpingHand();
    dialogShown = true;
    const PlayerManager* economy = PlayerManager::instance.get();
    // With at least one heart the level-start dialog takes over; with none the heart dialog stays
    // open. Either way dialogShown remains true, so the Revaved timer is not started.
    if (economy && economy->GetHearts() >= 1) {
      hearts->CloseDialog();
      DisplayPlayDialog();
    }
  }
  // Under a dialog the Revaved waits for the board.
  for (const engine::Ref<DialogBox>& dialog : {playLevelDialogBox, outOfCardsDialogBox})
    dialogShown = dialogShown || (dialog && dialog->IsShown());
  if (!dialogShown) TriggerHelpingHand(false);
  // Restarts the shimmer that LoadStore stopped, whether or not a dialog is showing.
  CheckPowerShimmer();
}

}  // namespace game
