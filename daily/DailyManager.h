#pragma once
#include <optional>
#include <string>

#include "app/DailyChallengeEndData.h"
#include "daily/DailyDay.h"
#include "daily/GiftList.h"
#include "daily/SaveMonth.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

// The calendar's controller: here its month save and the gift list. The save is loaded from the
// player's data when the controller is made and written back whole after every change.
class DailyManager : public engine::Behaviour {
 public:
  // Where an unreadable stored save is kept before a new one replaces it, so nothing is lost.
  static constexpr const char* kUnreadableSaveKey = "DailyChallengeUnreadable";

  static engine::Ref<DailyManager> i;
  // The monthly gifts, read once a run by the first controller that finds them unset.
  static std::optional<GiftList> giftList;
  // Keys waiting to be collected from the last daily level (the game scene sets them).
  static int keysEarned;
  // The day of the month of the selected cell; 0 after a collection.
  static int lastSelectedDay;

  game::SaveMonth save;
  std::string monthName;  // the shown month's title ("March 2023")

  // The running daily challenge's end record: the game scene fills it, the calendar reads it.
  static DailyChallengeEndData dailyChallengeEndData;
  static DailyChallengeEndData& EndData() { return dailyChallengeEndData; }

  void Awake() override;
  void OnDestroy() override;

  // Reads the gift list unless it is set (remote "daily_challenge_rewards").
  static void LoadGiftList();
  // The stored save; an unreadable text is kept aside and gives what of it reads.
  static game::SaveMonth ReadStoredSave();
  void LoadSave() { save = ReadStoredSave(); }

  // The record titled monthName, appended (unwritten) when missing.
  DailyMonth& GetCurrentMonth();
  DailyMonth& currentMonth() { return GetCurrentMonth(); }
  // A start of the day: a new record for the day, or only its tries copied into the old one.
  void AddAttemptToDailyChallenge(const DailyDay& cell);
  // The day's keys collected: written into its record (which must exist) and added to the
  // month's, then its continues.
  void AddKeysToDailyChallenge(const DailyDay& cell);
  void AddContinuesToDailyChallenge(DailyDay& record);
  void AddUnlockedDayToDailyChallenge(const DailyDay& cell);
  // Before a replay: the selected day's keys go to 0 (the caller writes the save).
  void ResetKeysForDay();
  void SaveMonth() { WriteSave(); }
  void SaveMonthAfterSubtract() { WriteSave(); }
  int GetNumberOfTries(int day);
  // Sets an older month record's gifts from its keys, once, without granting anything.
  void SetGrantedGiftValueExistingPlayers(int daysInMonth);

  // The testing page's.
  void TEST_AddAttemptToDailyChallenge(const DailyDay& record, DailyMonth& month);
  static void TEST_AddKeysToDailyChallenge(const DailyDay& record, DailyMonth& month);
  static DailyMonth& TEST_GetMonth(game::SaveMonth& saved, const std::string& title);
  static game::SaveMonth Test_GetDailySaveData() { return ReadStoredSave(); }
  static void Test_ClearDailyData();
  static void Test_SaveDailyData(const game::SaveMonth& saved);

 private:
  void WriteSave();
  static void Write(const game::SaveMonth& saved);
};

}  // namespace game
