/*
 * Defines the two shared boost collections and registers a reset that empties both, so no choice
 * outlives a static-state reset.
 */
#include "app/economy/BoostHelper.h"

#include "engine/core/StaticState.h"

namespace game {

std::vector<ItemIDs> BoostHelper::freeBoostList;
std::map<ItemIDs, bool> BoostHelper::boostList;

namespace {
[[maybe_unused]] const bool kStaticsReset = engine::StaticState::Register("BoostHelper", [] {
  BoostHelper::freeBoostList.clear();
  BoostHelper::boostList.clear();
});
}  // namespace

}  // namespace game
