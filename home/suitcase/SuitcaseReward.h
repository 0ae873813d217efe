#pragma once
#include <string>
#include <vector>

#include "app/records/RewardInfo.h"

namespace game {

// What the suitcase popup unpacks: the items in order, and the item source their grant is
// reported with. A travel reward passes its bundle items and its item source.
struct SuitcaseReward {
  std::string itemSource;
  std::vector<RewardInfo> items;

  // The first item's count; 0 for an empty reward.
  int FirstCount() const { return items.empty() ? 0 : items.front().Count; }
};

}  // namespace game
