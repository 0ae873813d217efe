#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/turn/LevelResults.h"
#include "level/game/LevelCompleteData.h"
#include "platform/backend/Analytics.h"

namespace game {

// The report of a normal level's end: the "levelEnd" event with its sixteen parameters, the
// count of ends without a win, and the attribution event of level 20 on the install day.
class LevelEndReport {
 public:
  // The parameters of "levelEnd" in their order; "liveop_id" only while a live event runs.
  static std::vector<platform::AnalyticsParameter> Parameters(const LevelCompleteData& data,
                                                              const LevelResults& results, int failCountNorm,
                                                              std::optional<int> liveOpId);
  // Sends the report: copies the counts into the results, counts a non-win in "FailCountNorm",
  // logs "levelEnd", then the level-20 check, and a win sets the count back to 0. Nothing is
  // sent (and nothing counted) while the stored switch "slee" is off.
  static void Send(LevelCompleteData& data, LevelResults& results, int score, float levelTime,
                   std::optional<int> liveOpId);
  // Whether the stored switch "slee" lets the level's end be reported (on when absent).
  static bool ReportingOn();
  // The free mission-reward uses per item, in a fixed order ("none" without any).
  static std::string MissionRewardUsedString(const std::map<std::string, int>& used);
};

}  // namespace game
