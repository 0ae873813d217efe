#pragma once
#include "engine/core/Json.h"

namespace game {

// One played, unlocked or collected day of a month's daily challenge.
struct DailyDay {
  static constexpr int kMaxKeys = 4;  // 4 keys: the day is finished

  int Day = 0;         // day of the month, the lookup key within the month
  int KeysEarned = 0;  // 0 to 4
  int NumTries = 0;
  bool Unlocked = false;  // unlocked for coins
  int numOfContinues = 0;

  DailyDay() = default;
  // From the values the testing page sets: the continues also count as the tries.
  DailyDay(int day, int keysEarned, int continues, bool unlocked)
      : Day(day),
        KeysEarned(keysEarned),
        NumTries(continues),
        Unlocked(unlocked),
        numOfContinues(continues) {}
  bool operator==(const DailyDay&) const = default;
};
VORNA_JSON(DailyDay, Day, KeysEarned, NumTries, Unlocked, numOfContinues)

}  // namespace game
