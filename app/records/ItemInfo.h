#pragma once
#include <string>

#include "app/records/ItemIDs.h"

namespace game {

// One catalogue entry. Cost is a base value: the item buttons overwrite it with the
// tuning value of the item's member name.
struct ItemInfo {
  ItemIDs ID = ItemIDs::LookAhead;
  ItemType Type = ItemType::Booster;
  std::string Name;
  std::string NamePlural;
  std::string Description;
  std::string ImageName;
  std::string SoundName;
  int Cost = 0;
};

}  // namespace game
