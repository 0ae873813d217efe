#pragma once
#include <optional>
#include <string>

#include "engine/core/Json.h"

namespace game {

// The live event as the web service defines it.
struct LiveEventData {
  // Bounds of the definition from the server.
  static constexpr std::size_t kMaxTextBytes = 64 * 1024;
  static constexpr int kMaxDepth = 4;
  static constexpr std::size_t kMaxNameChars = 200;
  static constexpr std::size_t kMaxUrlChars = 2048;
  static constexpr int kMaxWords = 1'000'000;
  static constexpr int kMaxCoins = 1'000'000;
  static constexpr int kMaxHours = 24 * 366;

  int op_id = 0;
  std::string op_name;
  std::string op_header_image_url;  // an 852 x 300 picture; its last segment names the cached file
  int word_count = 0;
  int coin_reward = 0;
  std::string start_date;  // "yyyy-MM-dd", the first day
  std::string end_date;    // "yyyy-MM-dd", the last day, included
  int length_hours = 0;
  std::string startingLevelEligible;  // a whole number: the lowest level that may join
  std::string fromLastLevelEligible;  // a whole number: joining stops this many levels before the last

  // Checks a parsed definition: numbers that are negative or past the bounds, or texts past
  // theirs, give the reason; none when it is sound.
  std::optional<std::string> Problem() const;
  // A definition from the server's text; none with the reason when it does not parse or is
  // not sound.
  static std::optional<LiveEventData> FromText(const std::string& text, std::string* why);
  bool operator==(const LiveEventData&) const = default;
};
VORNA_JSON(LiveEventData, op_id, op_name, op_header_image_url, word_count, coin_reward, start_date, end_date,
           length_hours, startingLevelEligible, fromLastLevelEligible)

}  // namespace game
