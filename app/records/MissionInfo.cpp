/*
 * Turns the remote "missions" text into MissionInfo records and describes them in words. ParseList
 * parses the text and hands each entry to ReadMission, which fills a record or gives the reason it
 * cannot. ReadReward splits RewardValue into a kind and an amount, and ReadMission uses it as the
 * last check, so a listed mission has a reward that reads.
 */
#include "app/records/MissionInfo.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Parse.h"

namespace game {
namespace {

// Limits given to the JSON parser: 256 * 1024 = 262144 for the size and 8 for the nesting. A
// mission list itself needs only two levels, the array and its flat objects.
constexpr std::size_t kMaxMissionsText = 256 * 1024;
constexpr int kMaxMissionsDepth = 8;

// At most a short prefix of outside text goes to the log, with control characters escaped.
std::string Quote(const std::string& text) {
  std::string out;
  for (char c : text.substr(0, 60)) {
    // The cast matters where char is signed: without it bytes from 0x80 up would be negative and
    // be escaped too. A line break comes out as \x0a.
    if (static_cast<unsigned char>(c) < 0x20)
      out += "\\x" + std::string(1, "0123456789abcdef"[(c >> 4) & 0xf]) + "0123456789abcdef"[c & 0xf];
    else
      out += c;
  }
  return text.size() > 60 ? out + "..." : out;
}

std::string Without(std::string text, char c) {
  text.erase(std::remove(text.begin(), text.end(), c), text.end());
  return text;
}

// All or nothing: the first failed check sets why and gives none. On success why is left
// untouched.
std::optional<MissionInfo> ReadMission(const engine::Json& entry, std::string& why) {
  if (!entry.is_object()) {
    why = "not an object";
    return std::nullopt;
  }
  // Checked up front because the reads below index the const entry without testing for the key.
  for (const char* key : {"ID", "Duration", "GoalType", "GoalValue", "RewardType", "RewardValue"}) {
    if (!entry.contains(key)) {
      why = std::string("no ") + key;
      return std::nullopt;
    }
  }
  MissionInfo m;
  auto id = engine::JsonInteger<int>(entry["ID"]);
  auto duration = engine::JsonInteger<int>(entry["Duration"]);
  auto goalValue = engine::JsonInteger<int>(entry["GoalValue"]);
  if (!id || !duration || !goalValue || *duration < 0 || *goalValue < 0) {
    why = "ID, Duration and GoalValue must be whole numbers, the last two 0 or more";
    return std::nullopt;
  }
  m.ID = *id;
  m.Duration = *duration;
  m.GoalValue = *goalValue;
  const engine::Json& goal = entry["GoalType"];
  std::optional<GoalNames> goalType;
  if (goal.is_string()) goalType = GoalNamesFromText(goal.get<std::string>());
  // Only a JSON number takes this path; a text is looked up by name alone.
  if (auto n = engine::JsonInteger<int>(goal); goal.is_number() && n) goalType = GoalNamesFromNumber(*n);
  if (!goalType) {
    why = "unknown GoalType " + Quote(goal.dump());
    return std::nullopt;
  }
  m.GoalType = *goalType;
  // An unknown item throws here; catching it costs this one entry and not the whole list.
  try {
    m.RewardType = entry["RewardType"].get<ItemIDs>();
  } catch (const std::exception&) {
    why = "unknown RewardType " + Quote(entry["RewardType"].dump());
    return std::nullopt;
  }
  if (!entry["RewardValue"].is_string()) {
    why = "RewardValue is not a text";
    return std::nullopt;
  }
  m.RewardValue = entry["RewardValue"].get<std::string>();
  // Called only as a check; the amount is read again from RewardValue when needed.
  if (!m.ReadReward()) {
    why = "unreadable RewardValue \"" + Quote(m.RewardValue) + "\"";
    return std::nullopt;
  }
  return m;
}

}  // namespace

std::optional<MissionInfo::Reward> MissionInfo::ReadReward() const {
  Reward reward;
  std::string number;
  // "m" is tested before "x". "30m" gives a timed reward of 30, "2x" an untimed one of 2.
  if (RewardValue.find('m') != std::string::npos) {
    number = Without(RewardValue, 'm');
  } else if (RewardValue.find('x') != std::string::npos) {
    reward.timed = false;
    number = Without(RewardValue, 'x');
  } else {
    // Neither minutes nor items: a timed reward of no length.
    return reward;
  }
  auto amount = engine::ParseInteger<int>(number);
  if (!amount || *amount < 0) return std::nullopt;
  reward.amount = *amount;
  return reward;
}

std::string MissionInfo::ToString() const {
  std::string text = "Mission " + std::to_string(ID) + ": Get " + std::to_string(GoalValue) + " " +
                     GoalNameText(GoalType) + " in " + std::to_string(Duration) + " hours to receive ";
  if (RewardValue.find('m') != std::string::npos) {
    text += (RewardType == ItemIDs::Hearts ? "unlimited use of " : "1 free use per level attempt of ") +
            ItemIDsName(RewardType) + " for " + RewardValue + " minutes";
  } else {
    text += RewardValue + " " + ItemIDsName(RewardType);
  }
  return text;
}

std::vector<MissionInfo> MissionInfo::ParseList(const std::string& text) {
  std::vector<MissionInfo> list;
  std::string why;
  auto json = engine::ParseJson(text, &why, {kMaxMissionsText, kMaxMissionsDepth});
  if (!json || !json->is_array()) {
    engine::Debug::LogWarning("MissionManager - the remote \"missions\" is not a JSON list (" +
                              (json ? std::string("not a list") : why) + "); no missions");
    return list;
  }
  for (std::size_t i = 0; i < json->size(); ++i) {
    if (auto mission = ReadMission((*json)[i], why)) {
      list.push_back(*mission);
    } else {
      // The number is the entry's place in the remote list, from 0, counting skipped ones.
      engine::Debug::LogWarning("MissionManager - skipped mission entry " + std::to_string(i) + ": " + why);
    }
  }
  return list;
}

}  // namespace game
