#pragma once
#include <optional>
#include <string>

#include "app/DailyChallengeEndData.h"

namespace game {

// The continues reached on one date's daily challenge across all its tries, kept in the
// settings store under a key of the date ("2023Mar5"), so that each continue of the day
// offers the next count of cards.
class DailyContinues {
 public:
  // The key of a yyyyMMdd date; none when the text is no date.
  static std::optional<std::string> Key(const std::string& yyyyMMdd);
  // The stored count for the date (0 when none or no date).
  static int Stored(const std::string& yyyyMMdd);
  // One more continue reached: the larger of the end record's count and the stored one, plus 1
  // while it stays below listSize - 1 (also written to the end record), is stored and returned.
  static int CountContinue(const std::string& yyyyMMdd, DailyChallengeEndData& end, int listSize);
  // The day is finished: its count goes.
  static void Delete(const std::string& yyyyMMdd);
};

}  // namespace game
