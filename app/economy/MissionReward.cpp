/*
 * Converts the held mission rewards to and from their stored JSON list, dropping entries that do
 * not read so that one bad entry does not cost the player the others.
 */
#include "app/economy/MissionReward.h"

#include "app/records/ItemIDs.h"
#include "engine/core/Log.h"

namespace game {

engine::Json MissionReward::ToJson(const std::vector<MissionReward>& rewards) {
  engine::Json list = engine::Json::array();
  for (const auto& reward : rewards)
    list.push_back(
        {{"itemId", reward.itemId},
         {"expirationTime", reward.expirationTime.WithKind(engine::DateTimeKind::Local).ToIso8601()}});
  return list;
}

std::vector<MissionReward> MissionReward::FromJson(const engine::Json& list) {
  std::vector<MissionReward> rewards;
  // Anything but an array reads as no rewards.
  if (!list.is_array()) return rewards;
  for (const auto& entry : list) {
    // Presence and type are checked before the reads below, so a wrongly shaped entry ends in the
    // skip branch.
    const bool readable = entry.is_object() && entry.contains("itemId") && entry["itemId"].is_string() &&
                          entry.contains("expirationTime") && entry["expirationTime"].is_string();
    auto item = readable ? ItemIDsFromName(entry["itemId"].get<std::string>()) : std::nullopt;
    auto time =
        readable ? engine::DateTime::ParseIso8601(entry["expirationTime"].get<std::string>()) : std::nullopt;
    if (!item || !time) {
      engine::Debug::LogWarning("PlayerManager - skipped a stored mission reward that does not read");
      continue;
    }
    // A time read as UTC is converted to local, to keep the rule that expirationTime is on the
    // local clock; other kinds are taken as they are.
    rewards.push_back(
        {ItemIDsName(*item), time->Kind() == engine::DateTimeKind::Utc ? time->ToLocalTime() : *time});
  }
  return rewards;
}

}  // namespace game
