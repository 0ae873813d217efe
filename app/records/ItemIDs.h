#pragma once
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Json.h"

namespace game {

// Items and currencies. The numbers are stored (inventory texts, the cloud snapshot, remote
// values) and never change; there is no 101.
enum class ItemIDs : int {
  Coins = -2,
  Hearts = -1,
  LookAhead = 0,
  FirstClass = 1,
  Revaved = 2,
  ZodezazShield = 3,
  Undo = 100,
  WildCard = 102,
  TripleWord = 103,
  Fan = 104,
  Hammer = 105,
};

enum class ItemType : int { Booster = 0, PowerUp = 1, Reward = 2 };

// The member name ("Undo"), which also names the item's cost among the tuning values;
// empty for a number that is no member.
std::string ItemIDsName(ItemIDs id);
std::optional<ItemIDs> ItemIDsFromName(const std::string& name);
// Whether the number is a member (stored numbers may be anything).
bool IsItemID(int number);

// JSON: written as the number; read from a member number or a member name. Anything else
// (101, "Gems") throws, so a reward of an unknown item never enters the game.
template <class BasicJsonType>
inline void to_json(BasicJsonType& j, const ItemIDs& id) {
  j = static_cast<int>(id);
}
template <class BasicJsonType>
inline void from_json(const BasicJsonType& j, ItemIDs& id) {
  if (j.is_number_integer()) {
    const auto number = j.template get<long long>();
    if (number >= -2 && number <= 105 && IsItemID(static_cast<int>(number))) {
      id = static_cast<ItemIDs>(number);
      return;
    }
  } else if (j.is_string()) {
    if (auto named = ItemIDsFromName(j.template get<std::string>())) {
      id = *named;
      return;
    }
  }
  throw std::invalid_argument("not an item id: " + j.dump());
}

VORNA_JSON_ENUM(ItemType, {{ItemType::Booster, "Booster"},
                           {ItemType::PowerUp, "PowerUp"},
                           {ItemType::Reward, "Reward"}})

}  // namespace game
