/*
 * Turns a finished level into analytics. Send first completes the caller's two records with text
 * counts, score and whole-second play time, and works out the stored fail count; Parameters then
 * only flattens those records into a list, so whatever it reads has to be written before the call.
 * After the event comes a one-time check for level 20. MissionRewardUsedString stands apart and
 * touches no stored state.
 */
#include "level/game/LevelEndReport.h"

#include <algorithm>

#include "app/services/AppAnalytics.h"
#include "app/services/GameEvents.h"
#include "engine/core/Clock.h"
#include "engine/core/Parse.h"
#include "platform/settings/SettingsStore.h"

namespace game {

namespace {

std::string Text(int value) { return std::to_string(value); }

// The install date, stored as yyyyMMdd text (or as a number by older copies); 0 when unreadable.
int InstallDate() {
  // The text form is tried first; the number is asked for only when the text does not read as one.
  if (const std::optional<int> date = engine::ParseInteger<int>(platform::Prefs::GetString("INSTALL_DATE")))
    return *date;
  return platform::Prefs::GetInt("INSTALL_DATE", 0);
}

void LevelTwentyCheck(const std::string& levelNumber) {
  if (levelNumber != "20" || platform::Prefs::HasKey("Level15Event")) return;
  // The flag is set before the dates are compared, so the first reported end of level 20, won or
  // not, uses up the check even when it falls on a later day.
  platform::Prefs::SetInt("Level15Event", 1);
  if (InstallDate() != engine::Clock::Now().ToYyyyMMddInt()) return;
  AppAnalytics::LogAppsFlyerEvent("af_levelEnd_20_on_day_0", nullptr);
}

}  // namespace

std::vector<platform::AnalyticsParameter> LevelEndReport::Parameters(const LevelCompleteData& data,
                                                                     const LevelResults& results,
                                                                     int failCountNorm,
                                                                     std::optional<int> liveOpId) {
  std::vector<platform::AnalyticsParameter> p = {
      {"levelNumber", data.levelNumber},
      {"levelID", data.levelID},
      {"deckSize", data.deckSize},
      {"boosts_on", data.shieldUsed + "," + data.revavedUsed + "," + data.firstClassUsed},
      {"powerUp_usedCounts", Text(data.undoCount) + "," + Text(data.wildCardCount) + "," +
                                 Text(data.hammerCount) + "," + Text(data.fanCount)},
      {"continue_usedCount", Text(data.continueUsed)},
      {"score", results.endLevelScore},
      {"cardsRemaining_count", Text(data.cardsRemaining)},
      {"levelEndResult", data.endResult},
      {"levelFails_count", Text(failCountNorm)},
      {"playLength_seconds", Text(data.timePlayed)},
      {"levelResults", results.GetLevelResultString()},
      {"revavedBonusLevel", results.revavedBonusLevel},
      {"revavedBonusLastFailLevel", results.revavedBonusLastFailLevel},
      {"wordCount", data.wordsMade},
  };
  // Appended last, so the positions of the other parameters are the same with and without a live
  // event.
  if (liveOpId) p.emplace_back("liveop_id", *liveOpId);
  return p;
}

bool LevelEndReport::ReportingOn() { return platform::Prefs::GetInt("slee", 1) != 0; }

void LevelEndReport::Send(LevelCompleteData& data, LevelResults& results, int score, float levelTime,
                          std::optional<int> liveOpId) {
  if (!ReportingOn()) return;
  results.undoUsed = Text(data.undoCount);
  results.wildCardUsed = Text(data.wildCardCount);
  results.fanUsed = Text(data.fanCount);
  results.hammerUsed = Text(data.hammerCount);
  results.continuesUsed = Text(data.continueUsed);
  // Parameters takes the score from the results, not from an argument, so this must come before
  // the event is logged.
  results.endLevelScore = Text(score);
  // Whole seconds, never past what an int holds.
  data.timePlayed = levelTime > 0.f && levelTime < 2.e9f ? static_cast<int>(levelTime) : 0;
  const bool won = data.endResult == "win";
  // A negative stored count is read as 0.
  int fails = std::max(0, platform::Prefs::GetInt("FailCountNorm", 0));
  // The cap at 1000000 keeps the count from growing towards overflow.
  if (!won && fails < 1000000) ++fails;
  if (!won) platform::Prefs::SetInt("FailCountNorm", fails);
  // The count sent includes this end when it was not a win: with 2 stored, a loss stores and sends
  // 3. A win after that still sends 3, and only then is the count set to 0.
  GameEvents::Log("levelEnd", Parameters(data, results, fails, liveOpId), true);
  LevelTwentyCheck(data.levelNumber);
  if (won) platform::Prefs::SetInt("FailCountNorm", 0);
}

std::string LevelEndReport::MissionRewardUsedString(const std::map<std::string, int>& used) {
  std::string out;
  bool any = false;
  // The fixed list sets the order, not the map's sorting, and names outside the list are ignored.
  // An item present with a count of 0 is still written.
  for (const char* item : {"Undo", "WildCard", "Hammer", "Fan", "ZodezazShield", "Revaved", "FirstClass"}) {
    const auto at = used.find(item);
    if (at == used.end()) continue;
    if (std::string(item) != "Undo") out += ",";
    out += std::to_string(at->second);
    any = true;
  }
  return any ? out : std::string("none");
}

}  // namespace game
