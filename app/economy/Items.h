#pragma once
#include <vector>

#include "app/records/ItemInfo.h"

namespace game {

// The item catalogue. Entries are shared: a write to one (the buttons' cost) is seen by
// every reader, so readers keep references and never add or remove entries.
class Items {
 public:
  static std::vector<ItemInfo> AllItems;
  // The first entry with that id, or null.
  static ItemInfo* Find(ItemIDs id);
};

}  // namespace game
