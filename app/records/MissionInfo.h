#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/records/GoalNames.h"
#include "app/records/ItemIDs.h"
#include "engine/core/Json.h"

namespace game {

// One mission of the remote "missions" list: reach GoalValue of GoalType within Duration
// hours for the reward. RewardValue is a number followed by "m" (minutes of free use) or
// "x" (a number of items).
struct MissionInfo {
  int ID = 0;
  int Duration = 0;
  GoalNames GoalType = SCORE;
  int GoalValue = 0;
  ItemIDs RewardType = ItemIDs::Coins;
  std::string RewardValue;

  // "Mission 3: Get 5 STREAK in 24 hours to receive 1 free use per level attempt of Fan for 30m minutes".
  std::string ToString() const;

  // The reward read from RewardValue: minutes of free use, or a number of items.
  struct Reward {
    bool timed = true;
    int amount = 0;
  };
  // None when the number in it does not read as a whole number of 0 or more.
  std::optional<Reward> ReadReward() const;

  // The missions of a remote "missions" text, in order. An entry that is no mission (a wrong
  // type, a negative duration or goal, an unknown goal or item, an unreadable reward) is left
  // out with a log line; a text that is not a JSON list gives none.
  static std::vector<MissionInfo> ParseList(const std::string& text);
};

}  // namespace game
