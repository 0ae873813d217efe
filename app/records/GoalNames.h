#pragma once

#include <optional>
#include <string>

namespace game {

// Goal kinds; the numbers are shared with missions and tutorials, gaps included.
enum GoalNames : int {
  SCORE = 0,
  WORD3 = 1,
  WORD4 = 2,
  WORD5 = 3,
  WORD6 = 4,
  WORDS = 5,
  STREAK = 50,
  ROWWORDS = 51,
  FULL = 52,
};

// "WORD3", "STREAK", ...: the key of the results record.
std::string GoalNameText(GoalNames goal);
// A member from its name or its number; none for anything else.
std::optional<GoalNames> GoalNamesFromText(const std::string& text);
std::optional<GoalNames> GoalNamesFromNumber(long long number);

}  // namespace game
