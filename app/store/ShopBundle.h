#pragma once
#include <string>
#include <vector>

#include "app/records/RewardInfo.h"
#include "app/store/ShopBoxType.h"
#include "engine/core/Json.h"

namespace game {

// One box of the store: its bundle id ("bundle1" ... "bundle9", the ids the visit record
// knows), what it holds and what it costs. The store's list ships in "config/StoreBundles".
struct ShopBundle {
  std::string id;
  std::string name;
  std::string badgeText;
  std::string price;
  ShopBoxType type = ShopBoxType::Bundle;
  std::vector<RewardInfo> items;
};
VORNA_JSON(ShopBundle, id, name, badgeText, price, type, items)

}  // namespace game
