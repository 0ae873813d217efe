/*
 * Works out what the day's suitcase pays, without touching any scene. Decide compares day numbers
 * to choose between the daily suitcase, the bonus and nothing. ReadList turns remote text into
 * entries in which counts and chances are not negative, and Draw walks those entries with a number
 * the caller supplies. DelimitedString then writes one drawn item as text. Nothing is kept between
 * calls, so the caller stores the last granted days.
 */
#include "home/suitcase/DailyRewardRules.h"

#include <array>

#include "app/economy/Items.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "platform/files/OutsideText.h"

namespace game {

DailyRewardRules::Offer DailyRewardRules::Decide(int level, int revealLevel, int today, int lastDaily,
                                                 int lastBonus) {
  if (level < revealLevel) return Offer::None;
  // With lastDaily 7 and lastBonus 6, today 8 gives Daily, today 7 gives Bonus and today 6 gives
  // None.
  if (today > lastDaily) return Offer::Daily;
  if (today == lastDaily && today > lastBonus) return Offer::Bonus;
  return Offer::None;
}

std::vector<RewardInfoData> DailyRewardRules::ReadList(const std::string& text) {
  std::string why;
  std::optional<engine::Json> json = engine::ParseJson(text, &why, {64 * 1024, 8});
  if (!json || !json->is_array()) {
    engine::Debug::LogWarning("DailyReward - the remote list does not read (" +
                              (json ? std::string("not a list") : why) +
                              "): " + platform::OutsideText::ForLog(text, 60));
    return {};
  }
  std::vector<RewardInfoData> list;
  for (const engine::Json& entry : *json) {
    RewardInfoData data;
    try {
      data = entry.get<RewardInfoData>();
    } catch (const std::exception& e) {
      engine::Debug::LogWarning(std::string("DailyReward - an entry is left out: ") + e.what());
      continue;
    }
    // The negated test also drops a chance that is not a number, which would spoil the running sum
    // in Draw.
    if (data.Reward.Count < 0 || !(data.Probability >= 0)) {
      engine::Debug::LogWarning("DailyReward - an entry with a negative count or chance is left out");
      continue;
    }
    list.push_back(data);
  }
  return list;
}

std::optional<RewardInfo> DailyRewardRules::Draw(const std::vector<RewardInfoData>& list, float r) {
  float sum = 0;
  for (const RewardInfoData& entry : list) {
    sum += entry.Probability;
    // With chances 30 and 70, r = 30 stops at the first entry and r = 30.5 at the second.
    if (r > sum) continue;
    RewardInfo reward = entry.Reward;
    // The swap comes before the lookup, so it is the shield that must be in the catalogue.
    if (reward.ID == ItemIDs::LookAhead) reward.ID = ItemIDs::ZodezazShield;
    if (!Items::Find(reward.ID)) {
      engine::Debug::LogWarning("DailyReward - the drawn item " +
                                std::to_string(static_cast<int>(reward.ID)) + " is not in the catalogue");
      return std::nullopt;
    }
    return reward;
  }
  return std::nullopt;
}

std::string DailyRewardRules::DelimitedString(ItemIDs id, int count) {
  // This order is the text format itself: moving an entry moves its column.
  static constexpr std::array<ItemIDs, 8> kOrder = {
      ItemIDs::Coins, ItemIDs::ZodezazShield, ItemIDs::Revaved, ItemIDs::FirstClass,
      ItemIDs::Undo,  ItemIDs::WildCard,      ItemIDs::Hammer,  ItemIDs::Fan};
  std::string out;
  for (ItemIDs slot : kOrder) {
    if (!out.empty()) out += ',';
    // Three Undo give "0,0,0,0,3,0,0,0".
    out += std::to_string(slot == id ? count : 0);
  }
  return out;
}

}  // namespace game
