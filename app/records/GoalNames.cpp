/*
 * Converts goal kinds to and from text and checks raw numbers, all against one table.
 */
#include "app/records/GoalNames.h"

#include <utility>

namespace game {
namespace {
constexpr std::pair<GoalNames, const char*> kNames[] = {
    {SCORE, "SCORE"}, {WORD3, "WORD3"},   {WORD4, "WORD4"},       {WORD5, "WORD5"}, {WORD6, "WORD6"},
    {WORDS, "WORDS"}, {STREAK, "STREAK"}, {ROWWORDS, "ROWWORDS"}, {FULL, "FULL"},
};
}  // namespace

std::string GoalNameText(GoalNames goal) {
  for (const auto& [value, name] : kNames)
    if (value == goal) return name;
  // A value without a row becomes its number, so 7 gives "7", which GoalNamesFromText does not
  // read back.
  return std::to_string(static_cast<int>(goal));
}

std::optional<GoalNames> GoalNamesFromText(const std::string& text) {
  for (const auto& [value, name] : kNames)
    if (text == name) return value;
  return std::nullopt;
}

// Compares as long long, because narrowing first could turn 4294967296 into 0 and pass it off as
// SCORE. Numbers in the gaps, such as 6, give nullopt.
std::optional<GoalNames> GoalNamesFromNumber(long long number) {
  for (const auto& entry : kNames)
    if (static_cast<long long>(entry.first) == number) return entry.first;
  return std::nullopt;
}

}  // namespace game
