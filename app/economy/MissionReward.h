#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"

namespace game {

// A timed mission reward the player holds: free use of the item until the expiry (local clock).
struct MissionReward {
  std::string itemId;  // the item's member name, "Undo" or "Hearts"
  engine::DateTime expirationTime;

  // The stored form: [{"itemId": "Undo", "expirationTime": "2026-03-14T12:00:00.0000000+01:00"}].
  static engine::Json ToJson(const std::vector<MissionReward>& rewards);
  // Entries that do not read (an unknown item, a time that is no ISO 8601 text) are left out
  // with a log line.
  static std::vector<MissionReward> FromJson(const engine::Json& list);
};

}  // namespace game
