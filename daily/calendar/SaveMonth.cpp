#include "daily/calendar/SaveMonth.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <string_view>

#include "daily/calendar/MonthNames.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "platform/files/OutsideText.h"

namespace game {
namespace {

constexpr int kMaxMonthKeys = 31 * DailyDay::kMaxKeys;

void Warn(const std::string& what) { engine::Debug::LogWarning("DailyManager - the month save " + what); }

// The days of the month a record's title ("March 2023") names; 28 when it names none, the
// fewest keys any month takes to fill.
int DaysOf(const std::string& title) {
  for (int m = 1; m <= 12; ++m) {
    const std::string prefix = MonthNames::Full(m) + " ";
    if (title.rfind(prefix, 0) != 0) continue;
    const std::optional<int> year = engine::ParseInteger<int>(std::string_view(title).substr(prefix.size()));
    if (year && *year >= 1 && *year <= 9999) return engine::DateTime::DaysInMonth(*year, m);
  }
  return 28;
}

// Brings a number into its range; true when it had to.
bool Bound(int& value, int low, int high) {
  const int bounded = std::clamp(value, low, high);
  const bool changed = bounded != value;
  value = bounded;
  return changed;
}

// A month read field by field: a day that does not read is left out, the others stay.
std::optional<DailyMonth> ReadMonth(const engine::Json& json, bool& dropped) {
  if (!json.is_object()) return std::nullopt;
  DailyMonth month;
  try {
    engine::Json bare = json;
    bare.erase("DailyChallenges");
    month = bare.get<DailyMonth>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (auto days = json.find("DailyChallenges"); days != json.end()) {
    if (!days->is_array()) {
      dropped = true;
    } else {
      for (const engine::Json& entry : *days) {
        try {
          DailyDay day = entry.get<DailyDay>();
          if (day.Day < 1 || day.Day > 31) throw std::out_of_range("no day of a month");
          bool bounded = Bound(day.KeysEarned, 0, DailyDay::kMaxKeys);
          bounded |= Bound(day.NumTries, 0, std::numeric_limits<int>::max());
          bounded |= Bound(day.numOfContinues, 0, std::numeric_limits<int>::max());
          if (bounded) Warn("had a day with a count out of range: " + std::to_string(day.Day));
          month.DailyChallenges.push_back(day);
        } catch (const std::exception&) {
          dropped = true;
        }
      }
    }
  }
  bool bounded = Bound(month.TotalKeys, 0, kMaxMonthKeys);
  if (month.GiftsEarned < 0) {
    // How many were given is unknown: those the keys have reached count as given, so none
    // is given twice.
    month.GiftsEarned = DailyMonth::GiftsForKeys(month.TotalKeys, DaysOf(month.ChallengeMonth));
    bounded = true;
  }
  bounded |= Bound(month.GiftsEarned, 0, 4);
  if (bounded) Warn("had a month with a count out of range");
  return month;
}

// A second record of a month joins the first: the most keys and gifts of either hold, so a
// gift recorded in either is never given again.
void Merge(DailyMonth& into, const DailyMonth& other) {
  into.TotalKeys = std::max(into.TotalKeys, other.TotalKeys);
  into.GiftsEarned = std::max(into.GiftsEarned, other.GiftsEarned);
  into.Ver110Update = std::max(into.Ver110Update, other.Ver110Update);
  for (const DailyDay& day : other.DailyChallenges) {
    DailyDay* kept = into.FindDay(day.Day);
    if (!kept) {
      into.DailyChallenges.push_back(day);
      continue;
    }
    kept->KeysEarned = std::max(kept->KeysEarned, day.KeysEarned);
    kept->NumTries = std::max(kept->NumTries, day.NumTries);
    kept->numOfContinues = std::max(kept->numOfContinues, day.numOfContinues);
    kept->Unlocked = kept->Unlocked || day.Unlocked;
  }
}

}  // namespace

DailyMonth* SaveMonth::FindMonth(const std::string& title) {
  auto it = std::find_if(DailyMonths.begin(), DailyMonths.end(),
                         [&](const DailyMonth& m) { return m.ChallengeMonth == title; });
  return it == DailyMonths.end() ? nullptr : &*it;
}

DailyMonth& SaveMonth::GetMonth(const std::string& title) {
  if (DailyMonth* found = FindMonth(title)) return *found;
  DailyMonth& added = DailyMonths.emplace_back();
  added.ChallengeMonth = title;
  return added;
}

SaveMonth SaveMonth::Read(const std::string& text, bool* dropped) {
  bool lost = false, joined = false;
  SaveMonth save;
  if (!text.empty()) {
    std::string why;
    const std::optional<engine::Json> json = engine::ParseJson(text, &why, {kMaxTextBytes, kMaxDepth});
    if (!json || !json->is_object()) {
      Warn("does not read (" + (json ? std::string("not an object") : why) +
           "): " + platform::OutsideText::ForLog(text, 80));
      lost = true;
    } else if (auto months = json->find("DailyMonths"); months != json->end()) {
      if (!months->is_array()) {
        Warn("has no list of months");
        lost = true;
      } else {
        for (const engine::Json& entry : *months) {
          std::optional<DailyMonth> month = ReadMonth(entry, lost);
          if (!month) {
            lost = true;
          } else if (DailyMonth* first = save.FindMonth(month->ChallengeMonth)) {
            Warn("had two records of " + platform::OutsideText::ForLog(month->ChallengeMonth, 40) +
                 "; they were joined");
            Merge(*first, *month);
            joined = true;
          } else {
            save.DailyMonths.push_back(std::move(*month));
          }
        }
        if (lost) Warn("had records that do not read; they were left out");
      }
    }
  }
  // A joined record is kept aside too, as the text held it.
  if (dropped) *dropped = lost || joined;
  return save;
}

std::string SaveMonth::ToText() const { return engine::Json(*this).dump(); }

}  // namespace game
