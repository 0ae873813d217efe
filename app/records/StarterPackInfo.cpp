/*
 * Scans a starter pack's items in order for one item's count.
 */
#include "app/records/StarterPackInfo.h"

namespace game {

int StarterPackInfo::GetItemCount(ItemIDs itemID) const {
  for (const auto& item : bundleItems)
    if (item.ID == itemID) return item.Count;
  return 0;
}

}  // namespace game
