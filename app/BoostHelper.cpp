/*
 * Defines the shared list of free boosts, which starts empty.
 */
#include "app/BoostHelper.h"

namespace game {

std::vector<ItemIDs> BoostHelper::freeBoostList;

}  // namespace game
