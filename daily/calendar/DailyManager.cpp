/*
 * Holds the daily challenge's months in memory and writes them to the player's data as one text.
 * Awake publishes the instance and loads the gift list and the save; after that, methods look up a
 * day's record in the current month, change it and mostly write the whole save back. A day's
 * attempt has to be recorded before its keys can be added. The static fields outlive the instance,
 * and two of them are references into LevelServices, shared with the level code.
 */
#include "daily/calendar/DailyManager.h"
#include "level/game/LevelServices.h"

#include "app/economy/PlayerData.h"
#include "app/services/AppAnalytics.h"
#include "app/startup/AppManager.h"
#include "daily/calendar/DailyDayGui.h"
#include "daily/calendar/DailyPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "platform/settings/SettingsStore.h"

namespace game {

engine::Ref<DailyManager> DailyManager::i;
std::optional<GiftList> DailyManager::giftList;
int& DailyManager::keysEarned = LevelServices::keysEarned;
int DailyManager::lastSelectedDay = 0;
engine::Ref<DailyDayGui> DailyManager::lastSelectedObject;
bool DailyManager::keysArriving = false;
DailyChallengeEndData& DailyManager::dailyChallengeEndData = LevelServices::dailyChallengeEndData;

namespace {

// Puts the statics back to their starting values. The assignments to keysEarned and
// dailyChallengeEndData go through references, so they reset the LevelServices values as well.
const bool kRegistered = engine::StaticState::Register("DailyManager", [] {
  DailyManager::i = {};
  DailyManager::giftList.reset();
  DailyManager::keysEarned = 0;
  DailyManager::lastSelectedDay = 0;
  DailyManager::lastSelectedObject = {};
  DailyManager::keysArriving = false;
  DailyManager::dailyChallengeEndData = {};
});

}  // namespace

void DailyManager::Awake() {
  i = this;
  LoadGiftList();
  LoadSave();
}

void DailyManager::OnDestroy() {
  // Another instance may have taken i in its own Awake before this one is destroyed; the check
  // leaves that one in place.
  if (i.get() == this) i = {};
}

void DailyManager::LoadGiftList() {
  // The list is static, so a later instance reuses it. While it is still empty, each call tries
  // the remote text again.
  if (giftList) return;
  giftList = GiftList::FromText(AppAnalytics::GetFirebaseRCStrValue(GiftList::kRemoteKey));
  if (giftList) engine::Debug::Log("DailyManager - GiftList Loaded");
}

SaveMonth DailyManager::ReadStoredSave() {
  PlayerData* player = DailyPlayer::Current();
  // With no player the text is empty.
  const std::string text = player ? player->DailyChallenge() : std::string();
  bool dropped = false;
  game::SaveMonth saved = game::SaveMonth::Read(text, &dropped);
  // What did not read stays in the store until a later save replaces the player's.
  if (dropped && platform::Prefs::GetString(kUnreadableSaveKey) != text) {
    // Written only when the text differs from the kept copy, so loading the same save again
    // neither rewrites it nor repeats the warning. A different unreadable text replaces the copy.
    platform::Prefs::SetString(kUnreadableSaveKey, text);
    engine::Debug::LogWarning(std::string("DailyManager - the unreadable month save is kept under ") +
                              kUnreadableSaveKey);
  }
  return saved;
}

// The reference points into save, so changes made through it are what WriteSave stores.
DailyMonth& DailyManager::GetCurrentMonth() { return save.GetMonth(monthName); }

void DailyManager::AddAttemptToDailyChallenge(const DailyDay& cell) {
  TEST_AddAttemptToDailyChallenge(cell, GetCurrentMonth());
}

void DailyManager::AddKeysToDailyChallenge(const DailyDay& cell) {
  DailyMonth& month = GetCurrentMonth();
  DailyDay* record = month.FindDay(cell.Day);
  if (!record) {
    // The start of the day writes its record; without it there is nothing to add to.
    engine::Debug::LogWarning("DailyManager - no record of day " + std::to_string(cell.Day) +
                              " to add keys to");
    return;
  }
  record->KeysEarned = cell.KeysEarned;
  month.TotalKeys += cell.KeysEarned;
  // This call also writes the save, so the keys, the month's total and the continues are stored
  // together.
  AddContinuesToDailyChallenge(*record);
}

// The record must belong to save, since that is what gets written; changes to a copy would be
// lost.
void DailyManager::AddContinuesToDailyChallenge(DailyDay& record) {
  engine::Debug::Log("SHOULD RESET CHALLENGE");
  DailyChallengeEndData& end = EndData();
  record.numOfContinues = end.numOfContinues;
  // Cleared once taken over, so the next challenge does not start with this one's continues.
  end.numOfContinues = 0;
  WriteSave();
}

void DailyManager::AddUnlockedDayToDailyChallenge(const DailyDay& cell) {
  MarkDayUnlocked(cell);
  WriteSave();
}

// Changes memory only; the caller has to write the save. A known day keeps its keys and tries,
// while a new one starts from the cell's values.
void DailyManager::MarkDayUnlocked(const DailyDay& cell) {
  DailyMonth& month = GetCurrentMonth();
  if (DailyDay* record = month.FindDay(cell.Day)) {
    record->Unlocked = true;
  } else {
    DailyDay added = cell;
    added.Unlocked = true;
    month.DailyChallenges.push_back(added);
  }
}

void DailyManager::ResetKeysForDay() {
  if (DailyDay* record = GetCurrentMonth().FindDay(lastSelectedDay)) record->KeysEarned = 0;
}

int DailyManager::GetNumberOfTries(int day) {
  const DailyDay* record = GetCurrentMonth().FindDay(day);
  return record ? record->NumTries : 0;
}

void DailyManager::SetGrantedGiftValueExistingPlayers(int daysInMonth) {
  GetCurrentMonth().SetGrantedGiftValue(daysInMonth);
  WriteSave();
}

// A known day takes only the tries, keeping its keys and unlocked flag; a new day is added whole.
// The month should come from save, the one written below.
void DailyManager::TEST_AddAttemptToDailyChallenge(const DailyDay& record, DailyMonth& month) {
  if (DailyDay* existing = month.FindDay(record.Day))
    existing->NumTries = record.NumTries;
  else
    month.DailyChallenges.push_back(record);
  WriteSave();
  engine::Debug::Log("DailyAttempts - AddAttemptToDailyChallenge - JsonString = '" + save.ToText() + "'");
}

void DailyManager::TEST_AddKeysToDailyChallenge(const DailyDay& record, DailyMonth& month) {
  if (DailyDay* existing = month.FindDay(record.Day)) {
    // Only the difference is added, so it must be taken before the record is overwritten: going
    // from 2 keys to 4 raises the total by 2. Nothing is written to the store here.
    month.TotalKeys += record.KeysEarned - existing->KeysEarned;
    existing->KeysEarned = record.KeysEarned;
    return;
  }
  month.DailyChallenges.push_back(record);
  month.TotalKeys += record.KeysEarned;
}

DailyMonth& DailyManager::TEST_GetMonth(game::SaveMonth& saved, const std::string& title) {
  return saved.GetMonth(title);
}

// Works on a fresh copy read from the store; save in memory keeps its months.
void DailyManager::Test_ClearDailyData() {
  game::SaveMonth saved = ReadStoredSave();
  saved.DailyMonths.clear();
  Write(saved);
}

void DailyManager::Test_SaveDailyData(const game::SaveMonth& saved) { Write(saved); }

void DailyManager::WriteSave() { Write(save); }

void DailyManager::Write(const game::SaveMonth& saved) {
  PlayerData* player = DailyPlayer::Current();
  // Without a player nothing is stored, and the changes stay in memory only.
  if (!player) {
    engine::Debug::LogWarning("DailyManager - no player data to write the month save to");
    return;
  }
  player->SetDailyChallenge(saved.ToText());
}

}  // namespace game
