#pragma once
#include <optional>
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

VORNA_JSON_ENUM(ItemIDs, {{ItemIDs::Coins, "Coins"},
                          {ItemIDs::Hearts, "Hearts"},
                          {ItemIDs::LookAhead, "LookAhead"},
                          {ItemIDs::FirstClass, "FirstClass"},
                          {ItemIDs::Revaved, "Revaved"},
                          {ItemIDs::ZodezazShield, "ZodezazShield"},
                          {ItemIDs::Undo, "Undo"},
                          {ItemIDs::WildCard, "WildCard"},
                          {ItemIDs::TripleWord, "TripleWord"},
                          {ItemIDs::Fan, "Fan"},
                          {ItemIDs::Hammer, "Hammer"}})

VORNA_JSON_ENUM(ItemType, {{ItemType::Booster, "Booster"}, {ItemType::PowerUp, "PowerUp"}, {ItemType::Reward, "Reward"}})

}  // namespace game
