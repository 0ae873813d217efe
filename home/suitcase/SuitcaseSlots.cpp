/*
 * Stateless rules for the popup. ForCount turns a number of items into places drawn from two
 * separately numbered families, even and odd, while the other functions drop empty rewards and
 * work out the numbers an item counts from and up to.
 */
#include "home/suitcase/SuitcaseSlots.h"

namespace game {

std::vector<SuitcaseSlots::Slot> SuitcaseSlots::ForCount(int n) {
  auto even = [](int from, int to, std::vector<Slot>& out) {
    for (int i = from; i <= to; ++i) out.push_back({true, i});
  };
  auto odd = [](int from, int to, std::vector<Slot>& out) {
    for (int i = from; i <= to; ++i) out.push_back({false, i});
  };
  std::vector<Slot> out;
  switch (n) {
    case 1:
      odd(0, 0, out);
      break;
    case 2:
      even(0, 1, out);
      break;
    case 3:
      odd(0, 2, out);
      break;
    case 4:
      even(0, 3, out);
      break;
    // Five and seven items mix both families: with five, items 0 to 2 take odd slots 0 to 2 and
    // items 3 and 4 take even slots 4 and 5.
    case 5:
      odd(0, 2, out);
      even(4, 5, out);
      break;
    case 6:
      even(0, 5, out);
      break;
    case 7:
      even(0, 3, out);
      odd(3, 5, out);
      break;
    case 8:
      even(0, 7, out);
      break;
    default:
      break;
  }
  return out;
}

std::vector<RewardInfo> SuitcaseSlots::Shown(const std::vector<RewardInfo>& items) {
  std::vector<RewardInfo> out;
  for (const RewardInfo& item : items)
    if (item.Count != 0) out.push_back(item);
  return out;
}

int SuitcaseSlots::OldAmount(ItemIDs id, int oldCoins, const ItemDict& ownedItems) {
  if (id == ItemIDs::Coins) return oldCoins;
  for (const auto& [item, count] : ownedItems)
    if (item == id) return count;
  return 0;
}

int SuitcaseSlots::Amount(const RewardInfo& item, const SuitcaseReward* addon, bool addonWatched) {
  // Just the add-on's first item is compared: a count of 2 with a watched add-on of 3 shows 5.
  if (!addonWatched || !addon || addon->items.empty() || addon->items.front().ID != item.ID)
    return item.Count;
  return item.Count + addon->items.front().Count;
}

}  // namespace game
