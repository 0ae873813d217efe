/*
 * Reads item counts from a gift's bundle and joins them into one text.
 */
#include "daily/calendar/Gift.h"

#include <algorithm>

namespace game {

int Gift::GetItemCount(ItemIDs id) const {
  auto it =
      std::find_if(bundleItems.begin(), bundleItems.end(), [id](const RewardInfo& r) { return r.ID == id; });
  return it == bundleItems.end() ? 0 : it->Count;
}

std::string Gift::ChallengeGift() const {
  // This order fixes each field's place; an item the bundle lacks still writes 0, so there are
  // eight fields.
  static constexpr ItemIDs kOrder[] = {
      ItemIDs::Coins, ItemIDs::ZodezazShield, ItemIDs::Revaved, ItemIDs::FirstClass,
      ItemIDs::Undo,  ItemIDs::WildCard,      ItemIDs::Hammer,  ItemIDs::Fan};
  std::string text;
  for (ItemIDs id : kOrder) {
    if (!text.empty()) text += ',';
    text += std::to_string(GetItemCount(id));
  }
  return text;
}

}  // namespace game
