/*
 * Turns a yyyyMMdd date into a settings key and keeps one number under it, the continues reached
 * that day. Reading, counting and deleting all go through Key first, so a text that doesn't parse
 * reads as 0 and changes no setting.
 */
#include "daily/DailyContinues.h"

#include <algorithm>

#include "daily/MonthNames.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "platform/files/OutsideText.h"
#include "platform/settings/SettingsStore.h"

namespace game {

std::optional<std::string> DailyContinues::Key(const std::string& yyyyMMdd) {
  const std::optional<engine::DateTime> date = engine::DateTime::ParseYyyyMMdd(yyyyMMdd);
  if (!date) return std::nullopt;
  return std::to_string(date->Year()) + MonthNames::Short(date->Month()) + std::to_string(date->Day());
}

int DailyContinues::Stored(const std::string& yyyyMMdd) {
  const std::optional<std::string> key = Key(yyyyMMdd);
  return key ? std::max(0, platform::Prefs::GetInt(*key, 0)) : 0;
}

int DailyContinues::CountContinue(const std::string& yyyyMMdd, DailyChallengeEndData& end, int listSize) {
  const std::optional<std::string> key = Key(yyyyMMdd);
  if (!key) {
    engine::Debug::LogWarning("DailyManager - no continue counted: the date " +
                              platform::OutsideText::ForLog(yyyyMMdd, 20) + " is no date");
    return std::max(0, end.numOfContinues);
  }
  // The larger count wins, so a count lost from the end record between tries comes back from the
  // store. With 1 in the record, 3 stored and a listSize of 6, 3 < 5 holds and 4 goes to both.
  int count = std::max(0, end.numOfContinues);
  if (platform::Prefs::HasKey(*key)) count = std::max(count, platform::Prefs::GetInt(*key, 0));
  if (count < listSize - 1) {
    count += 1;
    end.numOfContinues = count;
  }
  platform::Prefs::SetInt(*key, count);
  return count;
}

void DailyContinues::Delete(const std::string& yyyyMMdd) {
  if (const std::optional<std::string> key = Key(yyyyMMdd)) platform::Prefs::DeleteKey(*key);
}

}  // namespace game
