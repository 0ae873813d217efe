#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/records/ItemIDs.h"
#include "app/records/RewardInfo.h"
#include "engine/core/Json.h"

namespace game {

// A reward of the travel progress: what finishing levelNum gives, and the item source it is
// reported with ("chapterReward" at a chapter's end, "inChapterReward" at a checkpoint).
struct Reward {
  int levelNum = 0;
  std::string FirebaseItemSource;
  std::vector<RewardInfo> bundleItems;

  // The count of the first bundle item of that id; 0 when there is none.
  int GetItemCount(ItemIDs id) const;
  // Coins, Zodezaz Shield, Revaved, Vozer Odizu, Undo, Wild Card, Hammer and Fan counts, in
  // that order, joined by commas ("100,0,0,0,0,0,0,1").
  std::string ProgressReward() const;
  // The item source; logs when it is missing (the reward is still granted).
  std::string GetFirebaseItemSource() const;
};
VORNA_JSON(Reward, levelNum, FirebaseItemSource, bundleItems)

// The remote list of end-of-chapter rewards ("progress_bar_rewards2").
struct RewardList {
  std::vector<Reward> Rewards;

  // Reads the remote text. A text that does not read gives an empty list and a log line; an
  // item with a negative count is dropped, so a reward never takes anything away.
  static RewardList Read(const std::string& text);
};
VORNA_JSON(RewardList, Rewards)

}  // namespace game
