/*
 * Turns a remote or built-in list of card counts into the step for one showing of the continue
 * offer. Read goes through Parse and falls back to BuiltIn, and Normal or Daily then picks an
 * entry and the value to store. Nothing is stored here: the caller keeps Step::stored and passes
 * it in next time.
 */
#include "level/game/ContinueTable.h"

#include <algorithm>

#include "board/BoardLog.h"
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace game {

namespace {
// Limits on remote text: the first two go to the JSON parser, the third bounds the list.
constexpr std::size_t kMaxTableBytes = 16 * 1024;
constexpr int kMaxTableDepth = 4;
constexpr std::size_t kMaxEntries = 64;

// An empty table gives 0, because std::clamp needs a lower bound that is not above the upper one.
int ClampIndex(int index, const std::vector<int>& table) {
  if (table.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(table.size()) - 1);
}

int EntryAt(int index, const std::vector<int>& table) {
  return table.empty() ? 0 : table[static_cast<std::size_t>(ClampIndex(index, table))];
}
}  // namespace

std::vector<int> ContinueTable::Parse(const std::string& json, const std::string& key) {
  if (json.empty()) return {};
  std::string why;
  const std::optional<engine::Json> parsed = engine::ParseJson(json, &why, {kMaxTableBytes, kMaxTableDepth});
  auto refuse = [&key](const std::string& reason) {
    engine::Debug::LogWarning("Continue table " + key + " refused: " + reason);
    return std::vector<int>{};
  };
  if (!parsed) return refuse(why);
  if (!parsed->is_array() || parsed->empty() || parsed->size() > kMaxEntries)
    return refuse("not a list of 1 to " + std::to_string(kMaxEntries) + " entries");
  std::vector<int> table;
  for (const engine::Json& entry : *parsed) {
    // An entry that is no object gets end() and is never searched; the test below repeats the
    // check before reading the member.
    const auto member = entry.is_object() ? entry.find("continue_card_count") : entry.end();
    const std::optional<int> cards =
        entry.is_object() && member != entry.end() ? engine::JsonInteger<int>(*member) : std::nullopt;
    // One bad entry refuses the whole table, so a partly read list is never used.
    if (!cards || *cards < 0 || *cards > kMaxEntry)
      return refuse("an entry " + QuotedForLog(entry.dump()) + " is no count of 0 to " +
                    std::to_string(kMaxEntry));
    table.push_back(*cards);
  }
  return table;
}

const std::vector<int>& ContinueTable::BuiltIn() {
  static const std::vector<int> table = {0, 0, 5, 10, 15, 20, 25};
  return table;
}

std::vector<int> ContinueTable::Read(const std::string& remoteText, const std::string& key) {
  std::vector<int> table = Parse(remoteText, key);
  return table.empty() ? BuiltIn() : table;
}

// With the built-in table, nothing stored gives index 0, a stored 1 gives index 2 and 5 cards, and
// a stored 6 or 99 stays on index 6 with 25 cards.
ContinueTable::Step ContinueTable::Normal(std::optional<int> storedLosses, const std::vector<int>& table) {
  Step step;
  if (storedLosses) {
    const int last = table.empty() ? 0 : static_cast<int>(table.size()) - 1;
    const int stored = ClampIndex(*storedLosses, table);
    step.index = stored < last ? stored + 1 : last;
  }
  step.stored = step.index;
  step.entry = EntryAt(step.index, table);
  return step;
}

// With the built-in table, a count of 3 uses entry 3 (10 cards) and stores 4; a count of 9 uses
// entry 6 (25 cards) and stores 9 unchanged.
ContinueTable::Step ContinueTable::Daily(int numOfContinues, std::optional<int> dayCount,
                                         const std::vector<int>& table) {
  Step step;
  const int last = table.empty() ? 0 : static_cast<int>(table.size()) - 1;
  const int count = std::max({0, numOfContinues, dayCount.value_or(0)});
  step.index = std::min(count, last);
  step.entry = EntryAt(step.index, table);
  step.stored = count < last ? count + 1 : count;
  return step;
}

bool ContinueTable::VideoOfferApplies(bool adReady, bool ended, int cardsToAdd,
                                      const std::string& switchText) {
  return adReady && !ended && cardsToAdd <= kMaxEntryWithVideos && switchText == "true";
}

std::optional<std::string> ContinueTable::DailyKey(const std::string& yyyyMMdd) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::optional<engine::DateTime> day = engine::DateTime::ParseYyyyMMdd(yyyyMMdd);
  if (!day) return std::nullopt;
  return std::to_string(day->Year()) + kMonths[day->Month() - 1] + std::to_string(day->Day());
}

}  // namespace game
