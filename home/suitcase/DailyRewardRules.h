#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/records/ItemIDs.h"
#include "app/records/RewardInfo.h"

namespace game {

// The daily suitcase's rules, free of any scene: what the day offers, the weighted draw from
// the remote list and the analytics text of a drawn reward.
class DailyRewardRules {
 public:
  enum class Offer { None, Daily, Bonus };
  // Days are local yyyyMMdd numbers. A day earlier than the one last granted (a clock set
  // back) offers nothing, so turning the clock back and forth never pays twice.
  static Offer Decide(int level, int revealLevel, int today, int lastDaily, int lastBonus);

  // The remote list "DailyReward": a JSON array of {"Reward": {"ID", "Count"}, "Probability"}.
  // An unreadable text gives an empty list; an entry with a negative count or probability, or
  // with values that do not read, is left out (logged), the others keep their order.
  static std::vector<RewardInfoData> ReadList(const std::string& text);

  // The walk over the list with a draw r in [0, 100]: the first entry whose running sum of
  // probabilities reaches r (at equality the earlier one). Look Ahead is given as the Zodezaz
  // Shield. Nothing when the walk ends without a stop or the item has no catalogue entry.
  static std::optional<RewardInfo> Draw(const std::vector<RewardInfoData>& list, float r);

  // "coins,shield,revaved,firstClass,undo,wildCard,hammer,fan" with the drawn count in the
  // drawn item's place; eight zeros for an item outside the eight.
  static std::string DelimitedString(ItemIDs id, int count);
};

}  // namespace game
