/*
 * Looks up and lists the item counts of a reward, and reads the reward list from its remote text.
 */
#include "home/travel/Reward.h"

#include <algorithm>

#include "app/records/ConfigJson.h"
#include "engine/core/Log.h"

namespace game {

int Reward::GetItemCount(ItemIDs id) const {
  // Duplicates are not added up: a bundle with Coins 50 and then Coins 20 gives 50.
  for (const RewardInfo& item : bundleItems)
    if (item.ID == id) return item.Count;
  return 0;
}

std::string Reward::ProgressReward() const {
  // A count is known only by its place in the text, so an absent item still writes 0, and a new
  // order here would change what each number means.
  static constexpr ItemIDs kOrder[] = {
      ItemIDs::Coins, ItemIDs::ZodezazShield, ItemIDs::Revaved, ItemIDs::FirstClass,
      ItemIDs::Undo,  ItemIDs::WildCard,      ItemIDs::Hammer,  ItemIDs::Fan};
  std::string out;
  for (const ItemIDs id : kOrder) {
    if (!out.empty()) out += ',';
    out += std::to_string(GetItemCount(id));
  }
  return out;
}

std::string Reward::GetFirebaseItemSource() const {
  if (FirebaseItemSource.empty()) engine::Debug::Log("Reward: Error: FirebaseItemSource was null");
  return FirebaseItemSource;
}

RewardList RewardList::Read(const std::string& text) {
  std::optional<RewardList> list = ReadConfigRecord<RewardList>(text, "the travel rewards");
  if (!list) return {};
  for (Reward& reward : list->Rewards) {
    const auto negative = [](const RewardInfo& item) { return item.Count < 0; };
    if (std::any_of(reward.bundleItems.begin(), reward.bundleItems.end(), negative)) {
      engine::Debug::LogWarning("TravelProgressBar - a negative count in the reward of level " +
                                std::to_string(reward.levelNum) + " is left out");
      // Only the item goes: the reward stays in the list, even when its bundle is now empty.
      std::erase_if(reward.bundleItems, negative);
    }
  }
  return *list;
}

}  // namespace game
