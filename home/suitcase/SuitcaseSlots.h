#pragma once
#include <string>
#include <vector>

#include "app/economy/DumbPlayerData.h"
#include "app/records/ItemIDs.h"
#include "home/suitcase/SuitcaseReward.h"

namespace game {

// The suitcase popup's rules, free of any scene: where its items land and what it counts.
class SuitcaseSlots {
 public:
  struct Slot {
    bool even = false;
    int index = 0;
    bool operator==(const Slot&) const = default;
  };
  // The slots of n items, in item order: one to eight items; none for any other count.
  static std::vector<Slot> ForCount(int n);
  // The reward without its items of count 0, in order.
  static std::vector<RewardInfo> Shown(const std::vector<RewardInfo>& items);
  // The counter's starting number for an item: the coins or the count held before the grant.
  static int OldAmount(ItemIDs id, int oldCoins, const ItemDict& ownedItems);
  // What an item shows: its count, plus the add-on's count for the add-on's own item once the
  // add-on video was watched.
  static int Amount(const RewardInfo& item, const SuitcaseReward* addon, bool addonWatched);
};

}  // namespace game
