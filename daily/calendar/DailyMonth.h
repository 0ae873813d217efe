#pragma once
#include <string>
#include <vector>

#include "daily/calendar/DailyDay.h"
#include "engine/core/Json.h"

namespace game {

// One month of the daily challenge: its keys, the gifts granted and the days played.
struct DailyMonth {
  // Keys at which the first three gifts come; the fourth is the month's maximum.
  static constexpr int kGiftKeys[3] = {20, 40, 60};

  std::string ChallengeMonth;  // "March 2023": the lookup key of the record
  int TotalKeys = 0;           // the sum of the days' keys
  int GiftsEarned = 0;         // the highest gift granted: 0 none, 1 to 3 at 20, 40, 60 keys, 4 the maximum
  std::vector<DailyDay> DailyChallenges;
  int Ver110Update = 0;  // 1 once GiftsEarned was set from the keys of an older record

  // The first record of that day, or null.
  DailyDay* FindDay(int day);
  const DailyDay* FindDay(int day) const;
  // The gift number the keys have reached in a month of that many days (4 keys a day at most).
  static int GiftsForKeys(int totalKeys, int daysInMonth);
  // Sets GiftsEarned from the keys held, without granting anything, and marks the record done.
  void SetGrantedGiftValue(int daysInMonth);
  bool operator==(const DailyMonth&) const = default;
};
VORNA_JSON(DailyMonth, ChallengeMonth, TotalKeys, GiftsEarned, DailyChallenges, Ver110Update)

}  // namespace game
