/*
 * Searches a month's day records in order and turns its key total into a gift number.
 */
#include "daily/calendar/DailyMonth.h"

#include <algorithm>

namespace game {

DailyDay* DailyMonth::FindDay(int day) {
  auto it = std::find_if(DailyChallenges.begin(), DailyChallenges.end(),
                         [day](const DailyDay& d) { return d.Day == day; });
  return it == DailyChallenges.end() ? nullptr : &*it;
}

const DailyDay* DailyMonth::FindDay(int day) const { return const_cast<DailyMonth*>(this)->FindDay(day); }

int DailyMonth::GiftsForKeys(int totalKeys, int daysInMonth) {
  // The maximum is tested first because it varies with the month: 30 days need 30 * 4 = 120 keys,
  // 31 need 124.
  if (daysInMonth * DailyDay::kMaxKeys <= totalKeys) return 4;
  for (int gift = 3; gift >= 1; --gift) {
    if (totalKeys >= kGiftKeys[gift - 1]) return gift;
  }
  return 0;
}

void DailyMonth::SetGrantedGiftValue(int daysInMonth) {
  Ver110Update = 1;
  GiftsEarned = GiftsForKeys(TotalKeys, daysInMonth);
}

}  // namespace game
