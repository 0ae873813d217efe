#pragma once
#include <optional>
#include <string>
#include <vector>

#include "daily/calendar/Gift.h"
#include "engine/core/Json.h"

namespace game {

// The monthly gifts, from the remote value "daily_challenge_rewards".
struct GiftList {
  static constexpr const char* kRemoteKey = "daily_challenge_rewards";
  // Years of monthly gifts fit well inside these.
  static constexpr std::size_t kMaxTextBytes = 512 * 1024;
  static constexpr int kMaxDepth = 6;
  // A gift's coins or items beyond this are no gift but a typing error.
  static constexpr int kMaxCount = 1'000'000;

  std::vector<Gift> Gifts;

  // The gift with that number, or null.
  const Gift* Find(int giftNum) const;
  // The list from its remote text; none (with a log line) when the text is empty, not a gift
  // list, or holds a gift with an unknown item or a count past kMaxCount.
  static std::optional<GiftList> FromText(const std::string& text);
};
VORNA_JSON(GiftList, Gifts)

}  // namespace game
