#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/records/ItemIDs.h"
#include "app/records/RewardInfo.h"
#include "engine/core/Math.h"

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

// The suitcase reward popup as the scenes below the home open it: they instantiate the object
// template kTemplate (registered with the home's scenes) and talk to it through this. The caller
// grants what the popup shows.
class ISuitcasePopup {
 public:
  static constexpr const char* kTemplate = "Suitcase Popup";
  virtual ~ISuitcasePopup() = default;
  // Records the coins and items held now, before the grant, so the counter starts from them.
  virtual void RecordInventory() = 0;
  // A coin reward earned nowhere in particular (the game scene's early rewards): the counter
  // starts from 0. done runs as the popup's background starts to fade out.
  virtual void PlayCoinReward(int coins, std::function<void()> done) = 0;
  // The month's last gift, its box flying in from `from` (a world point).
  virtual void PlayMaxGift(std::vector<RewardInfo> items, engine::Vector3 from,
                           std::function<void()> done) = 0;
};

}  // namespace game
