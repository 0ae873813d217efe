#pragma once
#include <vector>

#include "app/records/RewardInfo.h"
#include "app/store/ShopBoxType.h"

namespace game {

// What the store GUI asks of a scene's grant animation, which is built above the app: shows a
// grant that has already been made arriving on the coin bar.
class IGrantAnimation {
 public:
  virtual ~IGrantAnimation() = default;
  // Prepares a grant of that kind: the first Coins entry flies as coins, a Bundle's items as icons.
  virtual void SettingsSetup(ShopBoxType kind, const std::vector<RewardInfo>& rewards) = 0;
  // Plays the prepared grant; true plays the items after the coins.
  virtual void PlayAnimation(bool isBundle) = 0;
};

}  // namespace game
