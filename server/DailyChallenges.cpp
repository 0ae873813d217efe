/*
 * Gives the JSON text of a date's challenge, from a file in the content folder or else from the
 * level generator. Get looks for the file without a lock, then takes mutex_ for the map of made
 * challenges and the generator, so one challenge is made at a time.
 */
#include "server/DailyChallenges.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/words/Dictionary.h"
#include "engine/core/Parse.h"
#include "tools/levels/Bot.h"
#include "tools/levels/LevelGenerator.h"
#include "tools/levels/PatternIndex.h"

namespace server {
namespace fs = std::filesystem;

namespace {
// Generated challenges kept in memory; past it the earliest date is dropped (and made again if asked).
constexpr std::size_t kKeptChallenges = 64;
}  // namespace

DailyChallenges::DailyChallenges(std::string contentDir, std::uint32_t seed)
    : contentDir_(std::move(contentDir)), seed_(seed) {}

DailyChallenges::~DailyChallenges() = default;

bool DailyChallenges::IsDate(const std::string& yyyymmdd) {
  if (yyyymmdd.size() != 8) return false;
  for (char c : yyyymmdd) {
    if (c < '0' || c > '9') return false;
  }
  const int year = engine::ParseInteger<int>(std::string_view(yyyymmdd).substr(0, 4)).value_or(0);
  const int month = engine::ParseInteger<int>(std::string_view(yyyymmdd).substr(4, 2)).value_or(0);
  const int day = engine::ParseInteger<int>(std::string_view(yyyymmdd).substr(6, 2)).value_or(0);
  if (year < 1900 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // February 29 passes in 2000, which divides by 400, but not in 1900, where the limit stays 28.
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Needs mutex_ held. Each object is built on the ones before it, and generator_ comes last, so a
// set generator_ means the whole chain exists.
void DailyChallenges::LoadRules() {
  if (generator_) return;
  dictionary_ = std::make_unique<game::Dictionary>();
  dictionary_->LoadAll([](const std::string& stem) { return game::Dictionary::ReadShippedList(stem); });
  patterns_ = std::make_unique<game::PatternIndex>(*dictionary_);
  bot_ = std::make_unique<game::Bot>(*dictionary_, *patterns_);
  generator_ = std::make_unique<game::LevelGenerator>(*bot_, seed_);
}

std::optional<std::string> DailyChallenges::Get(const std::string& date) {
  // Comes first because the date becomes a file name below.
  if (!IsDate(date)) return std::nullopt;
  // The sample files keep their dates.
  std::ifstream file(fs::path(contentDir_) / "daily" / (date + ".json"), std::ios::binary);
  if (file) {
    std::stringstream ss;
    ss << file.rdbuf();
    return ss.str();
  }
  std::lock_guard lock(mutex_);
  if (auto it = made_.find(date); it != made_.end()) return it->second;
  LoadRules();
  const std::optional<game::GeneratedLevel> made =
      generator_->MakeDaily(engine::ParseInteger<int>(date).value_or(0));
  // A failure is not kept in made_, so the next request for the date tries again.
  if (!made) {
    std::fprintf(stderr, "vorna-server: no daily challenge could be made for %s\n", date.c_str());
    return std::nullopt;
  }
  // The map is ordered by date text, so begin() is the earliest date, not the entry made first.
  if (made_.size() >= kKeptChallenges) made_.erase(made_.begin());
  return made_[date] = game::LevelGenerator::ToJson(made->level);
}

}  // namespace server
