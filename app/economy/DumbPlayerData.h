#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/records/ItemIDs.h"
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"

namespace game {

// An item dictionary in its stored order.
using ItemDict = std::vector<std::pair<ItemIDs, int>>;

// The cloud snapshot of the player state: what the node "users"/<user id> holds.
struct DumbPlayerData {
  // What the game can hold: the heart cap, a level number far past any level there will be, and
  // a heart period of at most a week (longer is no regeneration at all).
  static constexpr int kMaxHearts = 5;
  static constexpr int kMaxLevel = 1'000'000;
  static constexpr int kMaxHeartDuration = 7 * 24 * 3600;

  int64_t Timestamp = 0;  // UTC ticks of the snapshot
  engine::DateTime NextHeartTime;
  int NextHeartDuration = 0;
  int CurrentLevel = 0;
  int NumCoins = 0;
  int NumHearts = 0;
  int LastReceivedDailyReward = 0;
  int HighestScore = 0;
  bool IsCustomer = false;
  ItemDict OwnedItems;
  ItemDict LifetimeAddedItems;
  ItemDict LifetimeUsedItems;
  std::string iOSUniqueID;
  std::string AndroidUniqueID;
  std::string InitialVersion;
  std::string DailyChallenge;
  bool StarterPackPurchased = false;
  std::string StarterPackStarted;
  int revavedBonusLevel = 0;
  int firstAttemptUsedLevel = 0;
  int missionId = -1;
  int currentProgress = 0;
  engine::DateTime missionTimeExpires;
  std::string missionStartLong;
  engine::Json missionRewards = engine::Json::array();  // the mission reward records as they are stored
  std::string currentEventData;

  // For a record read from text, the members it carried: a restore leaves the others as
  // they are. A record built in code has them all.
  bool fromText = false;
  std::set<std::string> present;
  bool Has(const std::string& member) const { return !fromText || present.count(member) != 0; }

  engine::Json ToJsonValue() const;
  std::string ToJson() const;
  // nullopt, with the reason in error, when the text is no snapshot, a member has the wrong type
  // or a value the game cannot hold.
  static std::optional<DumbPlayerData> FromJson(const std::string& text, std::string* error = nullptr);
  // Why the values cannot be applied (negative coins, hearts past the cap, ...), or nullopt.
  std::optional<std::string> Refusal() const;
};

}  // namespace game
