#pragma once
#include "app/records/ItemIDs.h"
#include "engine/core/Json.h"

namespace game {

// An item with a count: Coins counts coins, Hearts hearts, any other id items.
struct RewardInfo {
  ItemIDs ID = ItemIDs::LookAhead;
  int Count = 0;
  RewardInfo() = default;
  RewardInfo(ItemIDs id, int count) : ID(id), Count(count) {}
  bool operator==(const RewardInfo&) const = default;
};
VORNA_JSON(RewardInfo, ID, Count)

// One entry of the remote "DailyReward" draw.
struct RewardInfoData {
  RewardInfo Reward;
  float Probability = 0;
};
VORNA_JSON(RewardInfoData, Reward, Probability)

}  // namespace game
