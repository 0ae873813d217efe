/*
 * Looks up items by id, name or number in one table, which thereby decides what counts as a
 * member. An item missing from it would have no name, and its JSON form would be rejected on
 * reading.
 */
#include "app/records/ItemIDs.h"

#include <utility>

namespace game {
namespace {
constexpr std::pair<ItemIDs, const char*> kNames[] = {
    {ItemIDs::Coins, "Coins"},
    {ItemIDs::Hearts, "Hearts"},
    {ItemIDs::LookAhead, "LookAhead"},
    {ItemIDs::FirstClass, "FirstClass"},
    {ItemIDs::Revaved, "Revaved"},
    {ItemIDs::ZodezazShield, "ZodezazShield"},
    {ItemIDs::Undo, "Undo"},
    {ItemIDs::WildCard, "WildCard"},
    {ItemIDs::TripleWord, "TripleWord"},
    {ItemIDs::Fan, "Fan"},
    {ItemIDs::Hammer, "Hammer"},
};
}  // namespace

std::string ItemIDsName(ItemIDs id) {
  for (const auto& [value, name] : kNames)
    if (value == id) return name;
  return {};
}

std::optional<ItemIDs> ItemIDsFromName(const std::string& name) {
  for (const auto& [value, text] : kNames)
    if (name == text) return value;
  return std::nullopt;
}

// The JSON reader asks this before it casts, so a gap such as 101 or 50 never becomes an ItemIDs
// value.
bool IsItemID(int number) {
  for (const auto& entry : kNames)
    if (static_cast<int>(entry.first) == number) return true;
  return false;
}

}  // namespace game
