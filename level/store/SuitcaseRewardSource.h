#pragma once
#include <string>
#include <utility>
#include <vector>

#include "app/records/ItemIDs.h"

namespace game {

// What the home's grant animation reads of the suitcase reward popup, which lives above the
// level (home/). The popup registers itself with AnimatedStorePurchase::SetSuitcase while it
// exists and clears itself when it goes.
class ISuitcaseRewardSource {
 public:
  virtual ~ISuitcaseRewardSource() = default;
  // The popup's item labels by item id, in their order ("x3", "250"); Coins among them.
  virtual std::vector<std::pair<ItemIDs, std::string>> GetAllCloneData() const = 0;
  // The coins the home's coin bar showed before the reward; 0 when not set.
  virtual int GetOldCoins() const = 0;
  virtual void SetOldCoins(int coins) = 0;
  virtual bool IsWaitingForExtraCoinsSequenceToEnd() const = 0;
  virtual void SetWaitingForExtraCoinsSequenceToEnd(bool waiting) = 0;
};

}  // namespace game
