#pragma once
#include <string>

#include "app/records/GoalNames.h"
#include "app/records/ItemIDs.h"
#include "app/records/MissionInfo.h"
#include "engine/core/DateTime.h"

namespace game {

// The mission widget's texts and picture addresses, free of any scene.
class MissionTexts {
 public:
  // The goal kind's badge: the card-count badges, the words badge, else the score badge.
  static std::string GoalIconAddress(GoalNames goal);
  // The reward item's icon; hearts as a reward are unlimited hearts.
  static std::string RewardIconAddress(ItemIDs item);
  // The reward's amount under its icon: minutes ("30" and a small "min") or a count ("3x-").
  static std::string RewardExpireText(const std::string& rewardValue);
  // The time left: "<align="left">1D 02:03:04".
  static std::string TimerText(engine::TimeSpan left);
  // The instructions popup's message: what to do and what it earns.
  static std::string Instructions(const MissionInfo& mission);
};

}  // namespace game
