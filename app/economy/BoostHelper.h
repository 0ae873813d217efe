#pragma once
#include <map>
#include <vector>

#include "app/records/ItemIDs.h"

namespace game {

// The boosts the player chose on the boost buttons to use free in the next level, from a
// timed mission reward. The economy reads and empties the list when a level starts.
struct BoostHelper {
  static std::vector<ItemIDs> freeBoostList;
  // The boosts chosen for the next level; the level's set-up reads each and sets it false.
  static std::map<ItemIDs, bool> boostList;
};

}  // namespace game
