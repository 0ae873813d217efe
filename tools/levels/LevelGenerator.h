#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/Level.h"
#include "tools/levels/Bot.h"

namespace game {

// A chapter of the travel: a location and the levels it holds.
struct Chapter {
  int index = 0;  // 0 for the first location
  int firstLevel = 1;
  int lastLevel = 1;
  std::string id;
};

// The chapters of the location list (its JSON text), first location first; the
// entries past lastLevel (the "coming soon" place) are left out.
std::vector<Chapter> ReadChapters(const std::string& locationsJson, int lastLevel);

// The bot's win rate a level is made for, and how far off it may be.
struct WinBand {
  double target = 0.0;
  double low = 0.0;
  double high = 1.0;
  bool Holds(double rate) const { return rate >= low && rate <= high; }
};

struct GeneratedLevel {
  Level level;
  double winRate = 0.0;
  WinBand band;
  int tries = 0;  // win-rate measurements it took
};

// Makes levels that the bot wins at the rate their place in the travel asks
// for: easy at each chapter's start, harder toward its end, and harder chapter
// by chapter. Everything follows from the seed.
class LevelGenerator {
 public:
  static constexpr int kDeals = 200;
  // The rules of the early levels: what the tutorials teach first.
  static constexpr int kLocksFrom = 15;
  static constexpr int kMultipliersFrom = 31;
  static constexpr int kTwoLetterCardsFrom = 81;

  LevelGenerator(const Bot& bot, std::uint32_t seed, int deals = kDeals, int threads = 4);

  static WinBand BandFor(int number, const Chapter& chapter);
  static WinBand DailyBand();

  // Level `number` of its chapter; none when no candidate landed in its band.
  std::optional<GeneratedLevel> Make(int number, const Chapter& chapter) const;
  // The daily challenge of a date (yyyyMMdd), played for the daily score goal.
  std::optional<GeneratedLevel> MakeDaily(int yyyymmdd) const;

  // The share of the deals the bot wins (deal i is seeded from the level's id and i).
  double WinRate(const Level& level, GameModes mode) const;
  // The seed of deal i of a level.
  static std::uint32_t DealSeed(const Level& level, int i);

  // The level in the shipped format.
  static std::string ToJson(const Level& level);

 private:
  // finish completes each candidate before it is measured (the daily's date and id).
  std::optional<GeneratedLevel> Search(int number, const WinBand& band, GameModes mode, std::uint32_t seed,
                                       const std::function<void(Level&)>& finish) const;

  const Bot& bot_;
  std::uint32_t seed_;
  int deals_;
  int threads_;
  bool verbose_ = std::getenv("VORNA_LEVELS_VERBOSE") != nullptr;
};

}  // namespace game
