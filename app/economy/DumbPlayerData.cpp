/*
 * Turns a player snapshot into JSON and back, refusing text whose values cannot be used. FromJson
 * parses the text, runs one Reader over it member by member and then asks Refusal for the range
 * checks. The Reader notes the keys it finds in present, which Refusal consults through Has, so an
 * absent member keeps its default and skips its check. The member names are written out separately
 * in the writer, the reader and the checks, and must agree. A failure gives nullopt and never a
 * half-read record.
 */
#include "app/economy/DumbPlayerData.h"

#include <cstdio>

#include "engine/core/Parse.h"

namespace game {
namespace {

// Gives a form such as 2024-01-02T03:04:05. Fractions of a second are not written, so a time that
// had one reads back slightly earlier.
std::string DateText(const engine::DateTime& t) {
  return t.ToString("yyyy-MM-dd") + "T" + t.ToString("HH:mm:ss");
}

engine::Json DictJson(const ItemDict& dict) {
  engine::Json j = engine::Json::object();
  for (const auto& [id, count] : dict) {
    std::string name = ItemIDsName(id);
    // An id without a name is written as its number, which Reader::Dict accepts, so such an item
    // survives a round trip. If an id stands in the list twice, the later count wins.
    j[name.empty() ? std::to_string(static_cast<int>(id)) : name] = count;
  }
  return j;
}

// Outside text in a log line: a short prefix, control characters escaped.
std::string Quoted(const std::string& text) {
  constexpr size_t kMax = 24;
  std::string out;
  for (size_t i = 0; i < text.size() && i < kMax; ++i) {
    // Unsigned, so that a byte of 0x80 or more does not turn negative and pass for a control
    // character below.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  // The limit counts bytes of the input, not of the result: a 30-byte name gives its first 24
  // bytes and the dots, and each escaped byte lengthens that.
  return text.size() > kMax ? out + "..." : out;
}

// Reads typed members out of a JSON object. It borrows both the object and the set of present
// keys, so it must not outlive them. A typed read leaves its target untouched when the key is
// absent or the value does not fit; in the second case it also records the error.
struct Reader {
  const engine::Json& j;
  std::set<std::string>& present;
  std::string error;

  const engine::Json* Find(const char* key) {
    auto it = j.find(key);
    // A null value counts as absent, so the member keeps its default and a restore leaves it
    // alone.
    if (it == j.end() || it->is_null()) return nullptr;
    // Noted before the type is checked; a wrong type refuses the whole record later, so the entry
    // does no harm.
    present.insert(key);
    return &*it;
  }
  void Fail(const char* key, const std::string& why) {
    // Only the first error is kept. The reads can therefore run on without a check after each, and
    // the reason names the earliest bad member in reading order.
    if (error.empty()) error = std::string(key) + ": " + why;
  }
  // Numbers are read without wrapping: one outside the member's type is refused.
  void Int(const char* key, int& out) {
    if (auto* v = Find(key)) {
      // The number test comes first, so a quoted "5" is refused like any other text.
      auto n = v->is_number() ? engine::JsonInteger<int32_t>(*v) : std::nullopt;
      if (n)
        out = *n;
      else
        Fail(key, "not a 32-bit integer");
    }
  }
  void Long(const char* key, int64_t& out) {
    if (auto* v = Find(key)) {
      auto n = v->is_number() ? engine::JsonInteger<int64_t>(*v) : std::nullopt;
      if (n)
        out = *n;
      else
        Fail(key, "not a 64-bit integer");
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
    // Filled aside and moved to out only after the last entry has been read, so an error halfway
    // leaves the target as it was.
    ItemDict dict;
    for (auto it = v->begin(); it != v->end(); ++it) {
      std::optional<ItemIDs> id = ItemIDsFromName(it.key());
      // Names are tried first, then plain numbers, the form DictJson uses for ids it has no name
      // for. A number is taken even when no item is known under it.
      if (!id) {
        auto number = engine::ParseInteger<int>(it.key());
        if (!number) return Fail(key, "unknown item '" + Quoted(it.key()) + "'");
        id = static_cast<ItemIDs>(*number);
      }
      auto count = it->is_number() ? engine::JsonInteger<int32_t>(*it) : std::nullopt;
      if (!count) return Fail(key, "a count is not a 32-bit integer");
      dict.emplace_back(*id, *count);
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
  // Anything but an array is written as an empty list, because FromJson refuses a record whose
  // missionRewards is not a list.
  j["missionRewards"] = missionRewards.is_array() ? missionRewards : engine::Json::array();
  j["currentEventData"] = currentEventData;
  return j;
}

std::string DumbPlayerData::ToJson() const { return ToJsonValue().dump(); }

std::optional<DumbPlayerData> DumbPlayerData::FromJson(const std::string& text, std::string* error) {
  // The caller may pass no error pointer; the result is then nullopt alone.
  auto fail = [&](const std::string& why) -> std::optional<DumbPlayerData> {
    if (error) *error = why;
    return std::nullopt;
  };
  auto parsed = engine::ParseJson(text);
  if (!parsed) return fail("not JSON");
  if (!parsed->is_object()) return fail("not an object");
  DumbPlayerData d;
  // Must be set before Refusal runs. Otherwise Has would answer true for absent members, and a
  // text without CurrentLevel would be refused for its default of 0.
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
  // The list is stored as it stands; its elements are not checked here.
  if (auto* v = r.Find("missionRewards")) {
    if (v->is_array())
      d.missionRewards = *v;
    else
      r.Fail("missionRewards", "not a list");
  }
  r.Text("currentEventData", d.currentEventData);
  // Type errors are reported before ranges, since a member that failed to read still holds its
  // default and would be judged by that.
  if (!r.error.empty()) return fail(r.error);
  if (auto why = d.Refusal()) return fail(*why);
  return d;
}

// Returns the first problem found. A record built in code has all its members checked, so one left
// at its defaults is refused: its level 0 lies below 1. Members not named here, such as
// HighestScore, have no range.
std::optional<std::string> DumbPlayerData::Refusal() const {
  auto range = [&](const char* member, int value, int min, int max) -> std::optional<std::string> {
    // Both ends are allowed. With 0 to 5, a value of 6 hearts gives "NumHearts: 6 is outside 0 to
    // 5".
    if (!Has(member) || (value >= min && value <= max)) return std::nullopt;
    return std::string(member) + ": " + std::to_string(value) + " is outside " + std::to_string(min) +
           " to " + std::to_string(max);
  };
  if (Has("Timestamp") && !engine::DateTime::IsValidTicks(Timestamp))
    return "Timestamp: " + std::to_string(Timestamp) + " is no time of the calendar";
  if (auto why = range("NextHeartDuration", NextHeartDuration, 1, kMaxHeartDuration)) return why;
  if (auto why = range("CurrentLevel", CurrentLevel, 1, kMaxLevel)) return why;
  // The upper end is the largest int, so in effect only negative coins are refused.
  if (auto why = range("NumCoins", NumCoins, 0, INT32_MAX)) return why;
  if (auto why = range("NumHearts", NumHearts, 0, kMaxHearts)) return why;
  const std::pair<const char*, const ItemDict*> dicts[] = {{"OwnedItems", &OwnedItems},
                                                           {"LifetimeAddedItems", &LifetimeAddedItems},
                                                           {"LifetimeUsedItems", &LifetimeUsedItems}};
  for (const auto& [member, dict] : dicts) {
    if (!Has(member)) continue;
    // A count of 0 passes. The message gives the id as a number because the item may have no name.
    for (const auto& [id, count] : *dict)
      if (count < 0)
        return std::string(member) + ": item " + std::to_string(static_cast<int>(id)) + " has " +
               std::to_string(count);
  }
  // The saves of the daily challenge and the live event are JSON texts; empty means none yet.
  const std::pair<const char*, const std::string*> texts[] = {{"DailyChallenge", &DailyChallenge},
                                                              {"currentEventData", &currentEventData}};
  // Tests only that the text parses, not that it has the form its reader expects.
  for (const auto& [member, text] : texts)
    if (Has(member) && !text->empty() && !engine::ParseJson(*text)) return std::string(member) + ": not JSON";
  return std::nullopt;
}

}  // namespace game
