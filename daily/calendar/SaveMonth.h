#pragma once
#include <string>
#include <vector>

#include "daily/calendar/DailyMonth.h"
#include "engine/core/Json.h"

namespace game {

// The daily challenge's month save: one record per month written, kept as JSON text in the
// player's data ("DailyChallenge").
struct SaveMonth {
  // Bounds of the stored text: a save of many years of months stays far below them.
  static constexpr std::size_t kMaxTextBytes = 1 << 20;
  static constexpr int kMaxDepth = 8;

  std::vector<DailyMonth> DailyMonths;

  // The first record with that title, or null.
  DailyMonth* FindMonth(const std::string& title);
  // The record with that title, appended empty when there is none.
  DailyMonth& GetMonth(const std::string& title);

  // Reads a stored text. Empty means no save. What does not read (not JSON, a month or a day
  // whose fields have the wrong types) is left out with a log line and `dropped` set; numbers
  // out of their range are brought into it, a negative GiftsEarned to the gifts the keys have
  // reached. A second record of a month is joined to the first (`dropped` set). Never throws.
  static SaveMonth Read(const std::string& text, bool* dropped = nullptr);
  std::string ToText() const;
  bool operator==(const SaveMonth&) const = default;
};
VORNA_JSON(SaveMonth, DailyMonths)

}  // namespace game
