#pragma once
#include <string>
#include <vector>

#include "app/records/RewardInfo.h"
#include "engine/core/Json.h"

namespace game {

// One monthly gift of the daily challenge.
struct Gift {
  // (year * 100 + month) * 10 + the gift's number: 1 to 3 at 20, 40 and 60 keys, 4 the maximum.
  int giftNum = 0;
  std::vector<RewardInfo> bundleItems;

  static int NumberOf(int year, int month, int gift) { return (year * 100 + month) * 10 + gift; }
  // The first entry's count for that item, 0 when there is none.
  int GetItemCount(ItemIDs id) const;
  // The counts of coins, Zodezaz Shield, Revaved, Vozer Odizu, Undo, Wild Card, Hammer and Fan,
  // joined by commas (the gift-open analytics).
  std::string ChallengeGift() const;
  bool operator==(const Gift&) const = default;
};
VORNA_JSON(Gift, giftNum, bundleItems)

}  // namespace game
