/*
 * Turns the player record into a JSON object and back. Writing puts each field under a fixed key;
 * reading starts from a default record and lets a Reader overwrite the fields whose keys hold a
 * value of the right type. The first problem is kept, and reading then gives no record rather than
 * a half-filled one. A key renamed on one side must be renamed on the other, or the field silently
 * falls back to its default after a round trip.
 */
#include "app/DumbPlayerData.h"

#include <charconv>

namespace game {
namespace {

// Whole seconds only, so a fraction of a second is lost in a round trip.
std::string DateText(const engine::DateTime& t) {
  return t.ToString("yyyy-MM-dd") + "T" + t.ToString("HH:mm:ss");
}

engine::Json DictJson(const ItemDict& dict) {
  engine::Json j = engine::Json::object();
  for (const auto& [id, count] : dict) {
    std::string name = ItemIDsName(id);
    // An id without a name is stored as its number, so an unknown item survives the round trip: id
    // 101 becomes the key "101", which Dict reads back as 101.
    j[name.empty() ? std::to_string(static_cast<int>(id)) : name] = count;
  }
  return j;
}

// Typed reads from one JSON object. It holds references, so the parsed object and the key set must
// outlive it, as both do in FromJson.
struct Reader {
  const engine::Json& j;
  std::set<std::string>& present;
  std::string error;

  const engine::Json* Find(const char* key) {
    auto it = j.find(key);
    // A missing key and an explicit null count as the same: the field keeps its default and the
    // key is not listed as present.
    if (it == j.end() || it->is_null()) return nullptr;
    present.insert(key);
    return &*it;
  }
  void Fail(const char* key, const std::string& why) {
    // Later reads still run after a failure but cannot replace the first message.
    if (error.empty()) error = std::string(key) + ": " + why;
  }
  void Int(const char* key, int& out) {
    if (auto* v = Find(key)) {
      // The range is tested on the 64-bit value before narrowing, so 3000000000 is refused instead
      // of wrapping to a negative number.
      if (v->is_number_integer() && v->get<int64_t>() >= INT32_MIN && v->get<int64_t>() <= INT32_MAX)
        out = v->get<int>();
      else
        Fail(key, "not a 32-bit integer");
    }
  }
  void Long(const char* key, int64_t& out) {
    if (auto* v = Find(key)) {
      if (v->is_number_integer())
        out = v->get<int64_t>();
      else
        Fail(key, "not an integer");
    }
  }
  void Bool(const char* key, bool& out) {
    if (auto* v = Find(key)) {
      if (v->is_boolean())
        out = v->get<bool>();
      else
        Fail(key, "not true or false");
    }
  }
  void Text(const char* key, std::string& out) {
    if (auto* v = Find(key)) {
      if (v->is_string())
        out = v->get<std::string>();
      else
        Fail(key, "not a text");
    }
  }
  void Date(const char* key, engine::DateTime& out) {
    if (auto* v = Find(key)) {
      auto parsed = v->is_string() ? engine::DateTime::ParseIso8601(v->get<std::string>()) : std::nullopt;
      if (parsed)
        out = *parsed;
      else
        Fail(key, "not a date-time");
    }
  }
  void Dict(const char* key, ItemDict& out) {
    auto* v = Find(key);
    if (!v) return;
    if (!v->is_object()) return Fail(key, "not an object");
    // Entries are gathered here and replace the field only once the whole object has been read, so
    // a bad entry leaves the field as it was.
    ItemDict dict;
    for (auto it = v->begin(); it != v->end(); ++it) {
      std::optional<ItemIDs> id = ItemIDsFromName(it.key());
      if (!id) {
        int number = 0;
        const std::string& k = it.key();
        auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), number);
        // from_chars stops at the first character it cannot use, so it must have reached the end
        // of the key: "100" gives 100, while "100x" is refused.
        if (ec != std::errc() || end != k.data() + k.size() || k.empty())
          return Fail(key, "unknown item '" + k + "'");
        // The enum's fixed int type can hold a number that is no member, so the cast keeps it
        // unchanged.
        id = static_cast<ItemIDs>(number);
      }
      if (!it->is_number_integer()) return Fail(key, "a count is not an integer");
      dict.emplace_back(*id, it->get<int>());
    }
    out = std::move(dict);
  }
};

}  // namespace

engine::Json DumbPlayerData::ToJsonValue() const {
  engine::Json j = engine::Json::object();
  j["Timestamp"] = Timestamp;
  j["NextHeartTime"] = DateText(NextHeartTime);
  j["NextHeartDuration"] = NextHeartDuration;
  j["CurrentLevel"] = CurrentLevel;
  j["NumCoins"] = NumCoins;
  j["NumHearts"] = NumHearts;
  j["LastReceivedDailyReward"] = LastReceivedDailyReward;
  j["HighestScore"] = HighestScore;
  j["IsCustomer"] = IsCustomer;
  j["OwnedItems"] = DictJson(OwnedItems);
  j["LifetimeAddedItems"] = DictJson(LifetimeAddedItems);
  j["LifetimeUsedItems"] = DictJson(LifetimeUsedItems);
  j["iOSUniqueID"] = iOSUniqueID;
  j["AndroidUniqueID"] = AndroidUniqueID;
  j["InitialVersion"] = InitialVersion;
  j["DailyChallenge"] = DailyChallenge;
  j["StarterPackPurchased"] = StarterPackPurchased;
  j["StarterPackStarted"] = StarterPackStarted;
  j["revavedBonusLevel"] = revavedBonusLevel;
  j["firstAttemptUsedLevel"] = firstAttemptUsedLevel;
  j["missionId"] = missionId;
  j["currentProgress"] = currentProgress;
  j["missionTimeExpires"] = DateText(missionTimeExpires);
  j["missionStartLong"] = missionStartLong;
  // Anything but a list is written as an empty list, since a text or an object here would make
  // FromJson refuse the whole record.
  j["missionRewards"] = missionRewards.is_array() ? missionRewards : engine::Json::array();
  j["currentEventData"] = currentEventData;
  return j;
}

std::string DumbPlayerData::ToJson() const { return ToJsonValue().dump(); }

std::optional<DumbPlayerData> DumbPlayerData::FromJson(const std::string& text, std::string* error) {
  // Gives the reason to a caller that asked for one and returns the empty result; on success error
  // is left untouched.
  auto fail = [&](const std::string& why) -> std::optional<DumbPlayerData> {
    if (error) *error = why;
    return std::nullopt;
  };
  auto parsed = engine::ParseJson(text);
  if (!parsed) return fail("not JSON");
  if (!parsed->is_object()) return fail("not an object");
  DumbPlayerData d;
  d.fromText = true;
  Reader r{*parsed, d.present, {}};
  r.Long("Timestamp", d.Timestamp);
  r.Date("NextHeartTime", d.NextHeartTime);
  r.Int("NextHeartDuration", d.NextHeartDuration);
  r.Int("CurrentLevel", d.CurrentLevel);
  r.Int("NumCoins", d.NumCoins);
  r.Int("NumHearts", d.NumHearts);
  r.Int("LastReceivedDailyReward", d.LastReceivedDailyReward);
  r.Int("HighestScore", d.HighestScore);
  r.Bool("IsCustomer", d.IsCustomer);
  r.Dict("OwnedItems", d.OwnedItems);
  r.Dict("LifetimeAddedItems", d.LifetimeAddedItems);
  r.Dict("LifetimeUsedItems", d.LifetimeUsedItems);
  r.Text("iOSUniqueID", d.iOSUniqueID);
  r.Text("AndroidUniqueID", d.AndroidUniqueID);
  r.Text("InitialVersion", d.InitialVersion);
  r.Text("DailyChallenge", d.DailyChallenge);
  r.Bool("StarterPackPurchased", d.StarterPackPurchased);
  r.Text("StarterPackStarted", d.StarterPackStarted);
  r.Int("revavedBonusLevel", d.revavedBonusLevel);
  r.Int("firstAttemptUsedLevel", d.firstAttemptUsedLevel);
  r.Int("missionId", d.missionId);
  r.Int("currentProgress", d.currentProgress);
  r.Date("missionTimeExpires", d.missionTimeExpires);
  r.Text("missionStartLong", d.missionStartLong);
  if (auto* v = r.Find("missionRewards")) {
    if (v->is_array())
      d.missionRewards = *v;
    else
      r.Fail("missionRewards", "not a list");
  }
  r.Text("currentEventData", d.currentEventData);
  if (!r.error.empty()) return fail(r.error);
  return d;
}

}  // namespace game
