// The calendar scene's side of the controller: the month on the grid, the selected day, a day's
// download and play, a past day's unlock and the collection of a played day's keys.
#include <algorithm>
#include <string>

#include "app/economy/BoostHelper.h"
#include "app/economy/GameValues.h"
#include "app/economy/Items.h"
#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/extensions/CoroutineWithData.h"
#include "app/extensions/IntExtensions.h"
#include "app/popups/PopupService.h"
#include "app/services/AppAnalytics.h"
#include "app/services/DebugWatch.h"
#include "app/services/NativeCode.h"
#include "app/startup/AppManager.h"
#include "app/startup/SceneLoader.h"
#include "app/store/StoreGui.h"
#include "app/store/StoreHelper.h"
#include "app/store/StoreManager.h"
#include "board/Level.h"
#include "daily/calendar/Calendar.h"
#include "daily/calendar/DailyDayGui.h"
#include "daily/calendar/DailyManager.h"
#include "daily/calendar/MonthNames.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "level/game/LevelDownload.h"
#include "level/game/LevelServices.h"
#include "level/powerups/BoostBtn.h"
#include "platform/settings/SettingsStore.h"
#include "tween/sequences/ButtonSequence.h"
#include "tween/ui/ButtonAnimation.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

PlayerManager* Economy() { return PlayerManager::instance.get(); }

int UnlockCost() { return GameValues::GetValue("DailyChallengeUnlockCost"); }

}  // namespace

// Opens the scene in one of two ways. With keys waiting or after quitting a daily level, the
// played day is selected again and its keys are collected; otherwise today is selected. The
// blocker is up from the first line, so no tap arrives before the month is loaded.
void DailyManager::Start() {
  ToggleClickBlocker(true);
  // The day played last, before the month's load chooses today.
  const int playedDay = lastSelectedDay;
  // The grid's first frame comes first: it keeps or resets the shown month and writes the
  // title that the month's load reads.
  if (Calendar* grid = calendar.get()) grid->FirstFrame();
  LoadMonth();
  UpdateCoinCount();
  engine::Ref<DailyManager> self(this);
  // The callbacks hold a Ref and not this, because they are stored outside the controller and may
  // be called after its scene is gone.
  StoreHelper::SetLoadStoreCallback(
      [self] {
        if (DailyManager* manager = self.get()) manager->LoadStore();
      },
      gameObject());
  // A boost chosen on the prompt sets coins aside: the counters follow.
  BoostBtn::refreshCoinsElsewhere = [self] {
    if (DailyManager* manager = self.get()) manager->UpdateCoinCount();
  };
  const std::pair<engine::Ref<BoostBtn>*, ItemIDs> boosts[] = {{&shieldBoostButton, ItemIDs::ZodezazShield},
                                                               {&helpingHandButton, ItemIDs::Revaved},
                                                               {&spaceBoostButton, ItemIDs::FirstClass}};
  for (const auto& [button, id] : boosts)
    if (BoostBtn* boost = button->get())
      if (const ItemInfo* info = Items::Find(id)) boost->SetupItem(*info);
  SetText(unlockPanelPlayBtnCoinCost, IntExtensions::ConvertToFormattedString(UnlockCost(), "{0:n0}"));

  // The day > 0 test keeps a playedDay of 0, which KeysFlyingDone leaves after a collection, from
  // matching a cell that carries no day.
  auto cellOfDay = [this](int day) -> DailyDayGui* {
    for (const engine::Ref<DailyDayGui>& cell : daysIntheMonth)
      if (cell && day > 0 && cell->day == day) return cell.get();
    return nullptr;
  };
  if (keysEarned > 0 || AppManager::quittingDaily) {
    DailyDayGui* played = cellOfDay(playedDay);
    // LoadMonth may have moved the selection to today, while CollectDailyDay credits the selected
    // cell. The played day must therefore be selected again first.
    if (played) SelectDate(played->gameObject());
    AppManager::quittingDaily = false;
    if (keysEarned > 0) {
      if (played) {
        // The blocker stays until the bar has filled and its gift shows.
        CollectDailyDay();
        return;
      }
      engine::Debug::LogWarning("DailyManager - no cell of day " + std::to_string(playedDay) +
                                " to collect the keys for");
      // Left above 0, the count would make SelectDate treat each day as not playable.
      keysEarned = 0;
    }
    // Reset only where nothing is collected, since CollectDailyDay still reads the continues from
    // this record.
    EndData().numOfContinues = 0;
  } else {
    EndData().numOfContinues = 0;
    Calendar* grid = calendar.get();
    Calendar::Day* today = grid ? grid->Today() : nullptr;
    if (today && today->obj) SelectDate(today->obj.get());
  }
  ToggleClickBlocker(false);
}

// Rebuilds the shown month: boxes closed, cells reset and given their days by the grid, then
// filled from the stored save. monthName has to be read before the save is searched, because it is
// the key that FindMonth looks for.
void DailyManager::LoadMonth() {
  ResetGifts();
  daysIntheMonth.clear();
  monthName = monthTMP ? monthTMP->text() : std::string();
  Calendar* grid = calendar.get();
  if (grid) {
    for (const engine::Ref<engine::GameObject>& object : grid->daysObj) {
      DailyDayGui* cell = object ? object->GetComponent<DailyDayGui>() : nullptr;
      if (!cell) continue;
      cell->Reset();
      daysIntheMonth.emplace_back(cell);
    }
    grid->UpdateCalendar();
  }
  // Replaces the in-memory save with the stored one, so changes not yet written are dropped here.
  LoadSave();
  if (const DailyMonth* month = save.FindMonth(monthName)) {
    for (const engine::Ref<DailyDayGui>& ref : daysIntheMonth) {
      DailyDayGui* cell = ref.get();
      // Cells without a day in this month are skipped, and a day without a record keeps its reset
      // state.
      const DailyDay* record = cell && cell->day > 0 ? month->FindDay(cell->day) : nullptr;
      if (!record) continue;
      cell->unlocked = record->Unlocked;
      cell->numTries = record->NumTries;
      // Stored text can hold a count outside 0 to 4, so it is clamped before the cell sees it.
      cell->AddKeys(std::clamp(record->KeysEarned, 0, DailyDay::kMaxKeys));
      cell->numOfContinues = record->numOfContinues;
    }
  }
  if (progressBar) progressBar->SetValueWithoutNotify(0);
  // Needs the loaded save, and comes before the selection below because it sets the checkmark that
  // SelectDate consults for the border.
  UpdateProgress();

  const bool current = grid && grid->ShowsCurrentMonth();
  if (current) {
    if (Calendar::Day* today = grid->Today(); today && today->obj) SelectDate(today->obj.get());
  } else if (DailyDayGui* selected = Selected()) {
    // The cells now hold another month's days: nothing is chosen until the player taps one.
    selected->ToggleBorder(false);
    lastSelectedObject = {};
    lastSelectedDay = 0;
    SetText(dayNumTMP, "");
    SetText(keyNumTMP, "");
    if (playButton) playButton->SetActive(false);
    Show(wellDoneGO, false);
  }
  // Today's border shows only in the current month, while the calendar is not completed and today
  // is the selected cell.
  if (Calendar::Day* today = grid ? grid->Today() : nullptr) {
    if (DailyDayGui* cell = today->obj ? today->obj->GetComponent<DailyDayGui>() : nullptr)
      cell->ToggleBorder(current && !Active(calendarCompleteCheckmark) && Selected() == cell);
  }
  UpdateMaxDialogue();
}

DailyDayGui* DailyManager::Selected() const { return lastSelectedObject.get(); }

// Makes a cell the selected day and sets the play button, well-done marker, replay button and
// borders to match. TapPlay, PlayDailyDay and the unlock all work on this selection. An object
// without a DailyDayGui is ignored and the old selection stays.
void DailyManager::SelectDate(engine::GameObject* cellObject) {
  DailyDayGui* cell = cellObject ? cellObject->GetComponent<DailyDayGui>() : nullptr;
  if (!cell) return;
  Calendar* grid = calendar.get();
  Calendar::Day* today = grid ? grid->Today() : nullptr;
  DailyDayGui* todayCell = today && today->obj ? today->obj->GetComponent<DailyDayGui>() : nullptr;
  if (DailyDayGui* previous = Selected()) {
    previous->ToggleBorder(false);
    // grid needs no test of its own here: todayCell can only be set when there is a grid.
    if (todayCell && grid->ShowsCurrentMonth() && todayCell->cellImage)
      todayCell->cellImage->SetColor(grid->highlightedColor);
  }
  // The downloaded level belongs to the day selected before, so the new one has to be downloaded
  // again.
  alreadyDownloaded = false;
  lastSelectedObject = cell;
  lastSelectedDay = cell->day;
  SetText(keyNumTMP, std::to_string(cell->keyCount));
  SetText(dayNumTMP, std::to_string(cell->day));

  // A day with keys is not playable directly, and no day is while keys wait to be collected.
  // KeysFlyingDone relies on this: it selects the day again before it clears keysEarned.
  const bool playable = cell->keyCount == 0 && keysEarned < 1;
  if (engine::GameObject* play = playButton.get()) {
    play->SetActive(true);
    if (auto* group = play->GetComponent<engine::CanvasGroup>()) {
      // The button stays active but becomes invisible and lets taps through, so they can reach
      // what lies behind it.
      group->alpha = playable ? 1.f : 0.f;
      group->interactable = playable;
      group->blocksRaycasts = playable;
    }
  }
  if (ButtonAnimation* press = playButtonPress.get()) press->ToggleSound(playable);
  if (playable) {
    if (ButtonSequence* attention = playButtonAnimation.get(); attention && !attention->IsPlaying())
      attention->RestartAnimations();
  } else {
    ToggleButtonAnimation(false);
  }
  Show(wellDoneGO, !playable);
  // Only 1 to 3 keys offer a replay. At four there is nothing left to win, and with none the
  // marker can still show while keys wait, but without the button.
  Show(replayButton, !playable && cell->keyCount >= 1 && cell->keyCount < DailyDay::kMaxKeys);

  if (todayCell && todayCell != cell) todayCell->ToggleBorder(false);
  cell->ToggleBorder(!Active(calendarCompleteCheckmark));
  if (lastSelectedDay >= 1 && grid)
    SetText(boostHeader, MonthNames::Short(grid->currDate.Month()) + " " + std::to_string(lastSelectedDay));
}

// boxDate is the date as one number, so 14 March 2023 is 20230314. Tries count as well as keys
// because TapDailyDay sets a day's keys to 0 before a replay, and the day must still be open
// afterwards.
bool DailyManager::MayPlay(const DailyDayGui& cell) const {
  return cell.boxDate == engine::Clock::Now().ToYyyyMMddInt() || cell.unlocked || cell.numTries > 0 ||
         cell.keyCount > 0;
}

// First step of playing. A day that needs an unlock stops at the unlock panel, and any other goes
// on to TapDailyDay. Greyed cells do nothing.
void DailyManager::TapPlay() {
  DailyDayGui* cell = Selected();
  if (!cell || cell->IsGreyed()) return;
  if (cell->keyCount < 1 && !MayPlay(*cell)) {
    Show(unlockPanel, true);
    return;
  }
  TapDailyDay();
}

void DailyManager::TapDailyDay() {
  DailyDayGui* cell = Selected();
  if (!cell) return;
  // The first call for a day with 1 to 3 keys only opens the replay panel. A call made while that
  // panel is open counts as the confirmation and goes on to remove the keys.
  if (cell->keyCount >= 1 && cell->keyCount < DailyDay::kMaxKeys && !Active(replayPanel)) {
    Show(replayPanel, true);
    return;
  }
  engine::Debug::Log("Removing keys");
  DailyMonth& month = GetCurrentMonth();
  // Subtracts while the cell still has its keys: 30 in the month and 3 on the day leave 27, never
  // below 0. GiftsEarned is not touched, so passing a threshold again grants no second gift. A day
  // without keys subtracts 0.
  month.TotalKeys = std::max(0, month.TotalKeys - cell->keyCount);
  SetText(totalKeyNumTMP, std::to_string(month.TotalKeys));
  if (progressBar) progressBar->SetValueWithoutNotify(static_cast<float>(month.TotalKeys));
  cell->AddKeys(0);
  ResetKeysForDay();
  // ResetKeysForDay changes only memory, so this one write stores the day's zero and the lower
  // month total together.
  SaveMonthAfterSubtract();
  Show(replayPanel, false);
  ShowBoostPrompt();
  ToggleButtonAnimation(false);
  TogglePopupButtonAnimation(true);
}

// Starts the level from the boost prompt. If the day's level is already here, as after an unlock,
// the try is counted and the game scene loads; otherwise the download routine does both when it
// succeeds.
void DailyManager::PlayDailyDay() {
  if (btnTapped) return;
  DailyDayGui* cell = Selected();
  if (!cell) return;
  // Past days are opened for coins first, whatever button led here.
  if (!MayPlay(*cell)) {
    Show(boostSelectCanvas, false);
    Show(unlockPanel, true);
    return;
  }
  // Blocks a second tap while the download runs. DownloadDailyChallenge clears it when the
  // download ends, so a failed one can be tried again.
  btnTapped = true;
  LevelServices::mode = GameModes::Daily;
  NativeCode::StartHapticFeedback(NativeCode::HapticFeedbackTypes::LIGHT);
  DailyChallengeEndData& end = EndData();
  end.challengeDay = cell->boxDate;
  // The continues go into the record shared with the game scene, and CollectDailyDay reads them
  // back from there after the level.
  end.numOfContinues = cell->numOfContinues;
  if (!alreadyDownloaded) {
    // true means "play once downloaded" and is passed for past days too; UnlockDailyDay passes
    // false to pay for the day first.
    StartCoroutine(DownloadDailyChallenge(cell->boxDate, true));
    return;
  }
  AddTry("PlayDailyDay");
  SceneLoader::LoadScene("Game");
}

// Counts a start on the cell, hands the number to the shared end record and then stores it. The
// cell is raised first because Record() is built from it: a second start gives 2 in all three
// places.
void DailyManager::AddTry(const char* from) {
  DailyDayGui* cell = Selected();
  if (!cell) return;
  cell->numTries += 1;
  EndData().numTries = cell->numTries;
  engine::Debug::Log(std::string("DailyAttempts - ") + from +
                     " - numTries = " + std::to_string(cell->numTries));
  AddAttemptToDailyChallenge(cell->Record());
}

// Fetches the level of a yyyyMMdd date and checks that it can be played before anything is counted
// or paid. A day whose level is missing or unreadable therefore costs no coins and adds no try.
engine::Routine DailyManager::DownloadDailyChallenge(int dateNumber, bool isTodays) {
  const std::string date = std::to_string(dateNumber);
  engine::Debug::Log("DownloadDailyPuzzle - DDC - About to download " + date);
  CoroutineWithData download(this, LevelDownload::DownloadLevel(false, dateNumber, true, this));
  co_await download.Coroutine();
  const std::string result = download.ResultText();
  engine::Debug::Log("DownloadDailyPuzzle - DDC - cd result is " + result);
  btnTapped = false;
  // A failed download has told the player already.
  if (result != "success") co_return;
  const std::string& text = LevelServices::downloadedLevelData;
  if (text.empty()) {
    PopupService::ShowPopup("Failed", "There is no Daily Challenge data defined for " + date);
    co_return;
  }
  const std::optional<Level> level = Level::FromJson(text);
  // Text that parses but has no rows is turned down like text that does not parse, since there
  // would be no board to play.
  if (!level || level->rowDefinition.empty()) {
    PopupService::ShowPopup(
        "Failed", "Daily Challenge " + date + " does not appear to be defined on the Vorna Grid Foundry.");
    co_return;
  }
  alreadyDownloaded = true;
  if (!isTodays) {
    PlayUnlockedDaily();
    co_return;
  }
  btnTapped = true;  // the game scene is on its way: no second play
  AddTry("DownloadDailyChallenge");
  SceneLoader::LoadScene("Game");
}

// Checks the coins, then downloads the level, and leaves the charge to PlayUnlockedDaily. A
// missing economy leads to the store, just as too few coins do.
void DailyManager::UnlockDailyDay() {
  if (btnTapped) return;
  PlayerManager* economy = Economy();
  if (!economy || economy->GetCoins() < UnlockCost()) {
    OpenStoreFrom(static_cast<int>(StoreManager::EntryPoint::dailyChallengeCalendarUnlockWithoutEnoughCoins));
    return;
  }
  DailyDayGui* cell = Selected();
  if (!cell) return;
  btnTapped = true;
  StartCoroutine(DownloadDailyChallenge(cell->boxDate, false));
}

void DailyManager::PlayUnlockedDaily() {
  DailyDayGui* cell = Selected();
  PlayerManager* economy = Economy();
  if (!cell || !economy) return;
  // Read once, so that the check below and the charge use the same price.
  const int cost = UnlockCost();
  // The coins may have gone while the level downloaded: the charge is checked again.
  if (economy->GetCoins() < cost) {
    OpenStoreFrom(static_cast<int>(StoreManager::EntryPoint::dailyChallengeCalendarUnlockWithoutEnoughCoins));
    return;
  }
  const std::string date = std::to_string(cell->boxDate);
  const PlayerManager::ExtraData extra = {{"levelType", "dailyChallenge"}, {"levelNumber", date}};
  // The price and the unlock in one write; a price the economy refuses unlocks nothing.
  bool paid = false;
  // The lambda runs inside the call, which is why it may capture locals by reference and why paid
  // can be read right after it.
  economy->GrantAndRecord("Unlock Challenge", [&] {
    paid = economy->SpendCoins(cost, "used", "unlock_challenge", &extra);
    if (!paid) return;
    // The record is marked in memory before save.ToText() turns it into text; in the other order
    // the stored save would miss the unlock.
    MarkDayUnlocked(cell->Record());
    PlayerData::SetStringByNameNoSave("DailyChallenge", save.ToText());
  });
  if (!paid) {
    btnTapped = false;
    return;
  }
  UpdateCoinCount();
  // MayPlay reads the cell and not the save, so without this PlayDailyDay would offer the unlock
  // again.
  cell->unlocked = true;
  AppAnalytics::LogFirebaseEvent("daily_challenge_unlocked",
                                 AppAnalytics::TextParameters{{"challengeDay", date}}, true);
  Show(unlockPanel, false);
  ShowBoostPrompt();
}

// Moves the waiting keys into the selected day and the month's record, then leaves the bar to
// FillWithoutKeysSequence. The bar still shows the total from before the collection, which is
// where the fill starts.
void DailyManager::CollectDailyDay() {
  engine::Debug::Log("DailyAttempts - DailyManager - CollectDailyDay - keysEarned = " +
                     std::to_string(keysEarned));
  const std::string detail = "month: [" + monthName + "] Day: [" + std::to_string(lastSelectedDay) +
                             "] Keys: [" + std::to_string(keysEarned) + "]";
  engine::Debug::Log("DailyManager: CollectDailyDay: " + detail);
  DebugRow("Completed", detail);
  DailyDayGui* cell = Selected();
  if (!cell) return;
  Calendar* grid = calendar.get();
  // Outside the current month today stays null, so only a collection on today's own cell writes
  // LastPlayedDate.
  Calendar::Day* today = grid && grid->ShowsCurrentMonth() ? grid->Today() : nullptr;
  if (today && today->obj.get() == cell->gameObject()) {
    platform::Prefs::SetString("LastPlayedDate", engine::Clock::Now().ToYyyyMMdd());
    platform::Prefs::Save();
  }
  const DailyChallengeEndData& end = EndData();
  cell->AddKeys(std::clamp(keysEarned, 0, DailyDay::kMaxKeys));
  // A day holds four keys; more come only from the board testing page, and count toward the
  // month's gifts (up to the month's keys) so that page can reach them.
  if (keysEarned > DailyDay::kMaxKeys) {
    DailyMonth& month = GetCurrentMonth();
    const int monthKeys = DailyDay::kMaxKeys * ShownDaysInMonth();
    // With 50 keys, 10 in a 30-day month and a month limit of 120, the extra is 46 and the total
    // becomes 56. The day's own four are added later, by AddKeysToDailyChallenge.
    const int extra = std::min(keysEarned - DailyDay::kMaxKeys, monthKeys);
    month.TotalKeys = std::clamp(month.TotalKeys, 0, monthKeys);
    month.TotalKeys = std::min(month.TotalKeys + extra, monthKeys);
  }
  cell->numTries = end.numTries;
  cell->numOfContinues = end.numOfContinues;
  // Must come before AddKeysToDailyChallenge, which needs the day's record to exist; this call
  // creates it when it is missing.
  AddAttemptToDailyChallenge(cell->Record());
  AddKeysToDailyChallenge(cell->Record());
  UpdateMaxDialogue();
  StartCoroutine(FillWithoutKeysSequence());
}

engine::Routine DailyManager::FillWithoutKeysSequence() {
  // Keys flying in from the level fill the bar as they land; without them (or should they
  // never land) the bar fills on its own after a breath, so the screen is never left blocked.
  co_await engine::WaitForSeconds{keysArriving ? 10.f : 0.6f};
  // A landing key has already started the bar through PulseKeyImage2, so a second fill and a
  // second clean-up must not follow.
  if (barStarted_) co_return;
  PulseKeyImage2(true);
  KeysFlyingDone();
}

// The order matters: SelectDate sets lastSelectedDay to the cell's day, so it is cleared
// afterwards, and keysEarned is still above 0 during the call, which keeps the play button hidden.
void DailyManager::KeysFlyingDone() {
  if (DailyDayGui* cell = Selected()) SelectDate(cell->gameObject());
  keysEarned = 0;
  lastSelectedDay = 0;
  keysArriving = false;
}

void DailyManager::GoBackToHomeScreen() { SceneLoader::LoadScene("Home"); }

// Unmarks the boosts and also drops the coins counted for them. Doing only one would leave the
// coin total and the selection out of step.
void DailyManager::ClearSelectedBoost() {
  for (auto& [id, selected] : BoostHelper::boostList) selected = false;
  if (PlayerManager* economy = Economy()) economy->ClearBoostCoinsSelected();
}

// The entry point is set before the store opens, so that it describes this visit. It travels as an
// int because the header does not know StoreManager::EntryPoint.
void DailyManager::OpenStoreFrom(int entryPoint) {
  StoreManager::Get().setEntryPointAndTime(static_cast<StoreManager::EntryPoint>(entryPoint));
  StoreHelper::LoadStore();
}

void DailyManager::coinCountLoadStore() {
  OpenStoreFrom(static_cast<int>(StoreManager::EntryPoint::dailyChallengeCalendar_coinCounter));
}

void DailyManager::coinCountUnlockLoadStore() {
  OpenStoreFrom(static_cast<int>(StoreManager::EntryPoint::dailyChallengeCalendarUnlock_coinCounter));
}

void DailyManager::boostCoinCountLoadStore() {
  OpenStoreFrom(static_cast<int>(StoreManager::EntryPoint::boostSelect_dailyChallenge_coinCounter));
}

// Runs as the callback that Start registered with StoreHelper. It subscribes to the store's
// closing so that the coin counters follow whatever was bought.
void DailyManager::LoadStore() {
  SceneLoader::LoadScene("Store", true);
  engine::Ref<DailyManager> self(this);
  StoreHelper::SubscribeToStoreClosingEvent(
      [self] {
        if (DailyManager* manager = self.get()) manager->StoreClosedEvent();
      },
      gameObject());
}

void DailyManager::StoreClosedEvent() {
  if (starterStoreGui) starterStoreGui->ResetStaticTarget();
  UpdateCoinCount();
}

void DailyManager::ToggleButtonAnimation(bool on) {
  if (ButtonSequence* attention = playButtonAnimation.get())
    on ? attention->StartAnimations() : attention->StopAnimations();
}

void DailyManager::TogglePopupButtonAnimation(bool on) {
  if (ButtonSequence* attention = popupPlayButtonAnimation.get())
    on ? attention->StartAnimations() : attention->StopAnimations();
}

// Start raises the blocker. After a collection it is released by UpdateProgressBar,
// GrantEarnedGifts or InstantiateGift, so a new way out of that chain has to release it too.
void DailyManager::ToggleClickBlocker(bool on) {
  if (clickBlocker) clickBlocker->gameObject()->SetActive(on);
}

// Shows 0 when there is no economy. The boost buttons are refreshed as well, since what they show
// can depend on the coins.
void DailyManager::UpdateCoinCount() {
  const PlayerManager* economy = Economy();
  const std::string coins =
      IntExtensions::ConvertToFormattedString(economy ? economy->GetCoins() : 0, "{0:n0}");
  for (const engine::Ref<engine::Text>& text : coinTexts) SetText(text, coins);
  UpdateBoostGui();
}

void DailyManager::UpdateBoostGui() {
  for (const engine::Ref<BoostBtn>* button : {&shieldBoostButton, &helpingHandButton, &spaceBoostButton})
    if (BoostBtn* boost = button->get()) boost->UpdateGui();
}

void DailyManager::ShowBoostPrompt() {
  UpdateBoostGui();
  Show(boostSelectCanvas, true);
}

// Closes the three panels together and stops the popup button's animation, which TapDailyDay
// started.
void DailyManager::HidePanels() {
  Show(boostSelectCanvas, false);
  Show(unlockPanel, false);
  Show(replayPanel, false);
  TogglePopupButtonAnimation(false);
}

void DailyManager::DebugRow(const std::string& name, const std::string& value) {
  // The window writes "name: value": a name that ends in its own ": " gives it once.
  std::string title = name;
  while (!title.empty() && (title.back() == ' ' || title.back() == ':')) title.pop_back();
  // value is captured by copy, because the watch keeps the lambda after this call and the caller's
  // string is gone by then.
  DebugWatch::Track(
      title, [value] { return value; }, false);
}

}  // namespace game
