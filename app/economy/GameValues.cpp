/*
 * Keeps a list of tuning values made of built-in entries with remote integers laid over them. The
 * first GetValue runs Build, which reads both sources; later calls search the stored list by name.
 * Reset drops the list, so the next GetValue reads the sources again, and a changed remote value
 * shows only after such a rebuild.
 */
#include "app/economy/GameValues.h"

#include <map>

#include "app/services/AppAnalytics.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

namespace game {
using engine::Debug;

std::optional<std::vector<GameValueInfo>> GameValues::GameValueInfos;

namespace {
// The remote dictionary of text to integer; any other form means no overrides.
std::map<std::string, int> ReadOverrides(const std::string& text) {
  std::map<std::string, int> overrides;
  // No remote text is a normal case and passes without a warning.
  if (text.empty()) return overrides;
  auto json = engine::ParseJson(text);
  if (!json || !json->is_object()) {
    Debug::LogWarning(
        "GameValues - the remote \"GameValues\" is not a JSON object; the built-in values stand");
    return overrides;
  }
  for (const auto& [key, value] : json->items()) {
    // Read without wrapping: 18446744073709551615 is no -1.
    const auto number = value.is_number_integer() ? engine::JsonInteger<int>(value) : std::nullopt;
    if (!number) {
      Debug::LogWarning("GameValues - the remote \"GameValues\" holds a value that is not an integer (" +
                        key + "); the built-in values stand");
      // One bad value drops the whole dictionary, including entries already read: {"a": 5, "b":
      // "x"} overrides nothing.
      return {};
    }
    overrides[key] = *number;
  }
  return overrides;
}

// The values the game charges in coins: a remote one below 0 would pay the player.
bool IsPrice(GameValueIds id) {
  // A new value charged in coins has to be added here, or Build will accept a negative remote
  // price for it.
  switch (id) {
    case GameValueIds::ZodezazShield:
    case GameValueIds::LookAhead:
    case GameValueIds::Revaved:
    case GameValueIds::FirstClass:
    case GameValueIds::Undo:
    case GameValueIds::WildCard:
    case GameValueIds::TripleWord:
    case GameValueIds::Fan:
    case GameValueIds::Hammer:
    case GameValueIds::CoinsPerExtraCard:
    case GameValueIds::ValueExtraCards:
    case GameValueIds::ValueRefillHearts:
    case GameValueIds::DailyChallengeUnlockCost:
      return true;
    default:
      return false;
  }
}

std::vector<GameValueInfo> ReadBuiltIn(const std::string& text) {
  std::vector<GameValueInfo> list;
  auto json = engine::ParseJson(text);
  if (!json || !json->is_array()) {
    Debug::LogError("GameValues - the built-in app values are not a JSON array");
    return list;
  }
  for (const auto& entry : *json) {
    // Without an id the entry would answer for LookAhead (0).
    if (!entry.is_object() || !entry.contains("ID")) {
      Debug::LogError("GameValues - skipped a built-in entry without an ID: " + entry.dump());
      continue;
    }
    // An entry with a field of the wrong type throws while it is converted; catching that per
    // entry keeps the rest of the list.
    try {
      list.push_back(entry.get<GameValueInfo>());
    } catch (const std::exception&) {
      Debug::LogError("GameValues - skipped a built-in entry that does not read: " + entry.dump());
    }
  }
  return list;
}
}  // namespace

void GameValues::Build() {
  const auto overrides = ReadOverrides(AppAnalytics::GetFirebaseRCStrValue("GameValues"));
  auto list = ReadBuiltIn(AppAnalytics::GetAppValues());
  for (auto& info : list) {
    // An entry without a DictId cannot be overridden. Overrides are matched by DictId, while
    // GetValue searches by the name of the ID.
    if (info.DictId.empty()) continue;
    auto it = overrides.find(info.DictId);
    if (it == overrides.end()) continue;
    // For a price, a remote -5 leaves the built-in value while 0 is accepted; values that are not
    // prices may go negative.
    if (it->second < 0 && IsPrice(info.ID)) {
      Debug::LogWarning("GameValues - the remote \"GameValues\" price \"" + info.DictId.substr(0, 40) +
                        "\" is " + std::to_string(it->second) + ", below 0: refused; its built-in " +
                        std::to_string(info.Value) + " stands");
      continue;
    }
    info.Value = it->second;
  }
  // Even an empty list counts as built, so a failed read is not repeated on each GetValue, which
  // then logs an error and answers 0.
  GameValueInfos = std::move(list);
}

int GameValues::GetValue(const std::string& name) {
  if (!GameValueInfos) Build();
  for (const auto& info : *GameValueInfos)
    if (GameValueIdsName(info.ID) == name) return info.Value;
  Debug::LogError("GameValues - no tuning value named \"" + name + "\"; answering 0");
  return 0;
}

// Does not build the list, so it answers false for every name until a build has happened.
bool GameValues::HasValue(const std::string& name) {
  if (!GameValueInfos) return false;
  for (const auto& info : *GameValueInfos)
    if (GameValueIdsName(info.ID) == name) return true;
  return false;
}

void GameValues::Reset() { GameValueInfos.reset(); }

namespace {
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("GameValues", [] { GameValues::Reset(); });
}  // namespace

}  // namespace game
