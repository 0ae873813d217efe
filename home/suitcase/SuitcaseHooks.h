#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/records/ItemIDs.h"

namespace game {

// Where the suitcase popup reaches what the home screen builds around it: the grant animation
// of the scene in front (coins and power-ups flying to the coin bar, through StoreGui) and the
// home's new location. Each does the home's part when that part is there, and the least that
// keeps the flow whole when it is not.
class SuitcaseHooks {
 public:
  using Items = std::vector<std::pair<ItemIDs, std::string>>;

  // The home screen's coin bar shows this number (the coins held before the reward).
  static std::function<void(int coins)> showHomeCoins;
  // The home grant animation takes the popup's items: each item with its amount text, in order.
  static std::function<void(const Items& items)> prepareHomeGrant;
  // The home grant animation plays what it took.
  static std::function<void()> playHomeGrant;
  // Runs the action once when the home grant animation's background has faded out.
  static std::function<void(std::function<void()> action)> onHomeGrantBackgroundFadeOut;

  // The home's new location: shown once the reward is claimed, its popup taken down, and
  // whether it is still to come (it then closes the popup count itself).
  static std::function<void()> updateBg;
  static std::function<void()> destroyNewLocationPopup;
  static std::function<bool()> shouldDisplayNewBG;
  // After the flyby to a new location: the home screen checks the levels and the progress again.
  static std::function<void()> checkLevelCount;
};

}  // namespace game
