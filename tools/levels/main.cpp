// vorna-levels: makes the campaign's levels and proves them with the bot.
//   generate [--seed N] [--deals N] [--threads N] [--from N] [--to N]
//       writes assets/levels/level<from>..level<to> (default 6..150), the report and the win-rate table
//   check [--deals N] [--threads N]
//       plays every shipped level over its deals and says whether each is inside its band
//   daily YYYYMMDD
//       prints the daily challenge of that date
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board/goals/LevelGoals.h"
#include "board/words/Dictionary.h"
#include "engine/core/AssetLocator.h"
#include "engine/core/Parse.h"
#include "level/game/LevelCheck.h"
#include "tools/levels/Bot.h"
#include "tools/levels/LevelGenerator.h"
#include "tools/levels/PatternIndex.h"

namespace fs = std::filesystem;
using namespace game;

namespace {

// Bounds the main loop and --to, and is the cut-off given to ReadChapters.
constexpr int kLastLevel = 150;
constexpr int kFirstGenerated = 6;  // levels 1 to 5 are the tutorial's own

// The daily command keeps these defaults. from and to matter to generate alone; check accepts them
// but still plays every level.
struct Options {
  std::uint32_t seed = 2026;
  int deals = LevelGenerator::kDeals;
  int threads = 4;
  int from = kFirstGenerated;
  int to = kLastLevel;
};

// Returns false when the file can't be opened, and then leaves out as it was.
bool ReadText(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

fs::path Assets() { return fs::path(engine::AssetLocator::DefaultRoot()); }

// The pointer goes into the caller's vector and ends up in the report rows, so that vector must
// stay alive and unchanged as long as they do. Null when no chapter covers the number.
const Chapter* ChapterOf(const std::vector<Chapter>& chapters, int number) {
  for (const Chapter& c : chapters) {
    if (number >= c.firstLevel && number <= c.lastLevel) return &c;
  }
  return nullptr;
}

// The goals joined by commas; FULL stands without a number. Word goals per row come last, one
// count per row in row order, as in "FULL, ROWWORDS 2/1/0".
std::string GoalsText(const Level& level) {
  std::string text;
  auto add = [&](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
  for (const GoalTarget& goal : LevelGoals::For(level, GameModes::Normal).numberGoals) {
    add(goal.kind == FULL ? std::string("FULL")
                          : GoalNameText(goal.kind) + " " + std::to_string(goal.target));
  }
  if (level.winCondition_wordsInRows) {
    std::string rows;
    for (const RowDefinition& row : level.rowDefinition)
      rows += (rows.empty() ? "" : "/") + std::to_string(row.winCondition_wordsInRowCount);
    add("ROWWORDS " + rows);
  }
  return text;
}

// Rows are parted by semicolons, each with its space count first. A five-space row starting with a
// locked A and a plain B reads "5 A(lock 2)B". Empty places are skipped, so the text doesn't show
// where the cards lie.
std::string RowsText(const Level& level) {
  std::string text;
  for (const RowDefinition& row : level.rowDefinition) {
    std::string cell = std::to_string(row.spaceCount);
    std::string cards;
    for (const std::optional<StartingCard>& card : row.startingCards) {
      if (!card) continue;
      cards += card->letter;
      if (card->modifier == "lock") cards += "(lock " + std::to_string(card->modifierRequirement) + ")";
      if (card->modifier == "doubleLetter") cards += "(x2)";
      if (card->modifier == "tripleLetter") cards += "(x3)";
    }
    if (!cards.empty()) cell += " " + cards + (row.startsAsValidWord ? " word" : "");
    text += (text.empty() ? "" : "; ") + cell;
  }
  return text;
}

std::string DeckText(const Level& level) {
  if (level.deckOverride) return std::to_string(level.deckOverride->size()) + " scripted";
  return std::to_string(level.deck_cardCount) + (level.deck_excludeDoubleLetterCards ? "" : " +two-letter");
}

// Two double and one triple card read "2x2 1x3": the count comes before the x, the factor after
// it. A scripted deck gets a dash whatever its counts say.
std::string MultipliersText(const Level& level) {
  if (level.deckOverride ||
      (level.deck_doubleLetterCardsCount == 0 && level.deck_tripleLetterCardsCount == 0))
    return "-";
  return std::to_string(level.deck_doubleLetterCardsCount) + "x2 " +
         std::to_string(level.deck_tripleLetterCardsCount) + "x3";
}

// Rounds for display only. A rate of 0.6504 prints as 65.0% yet lies outside a band that ends at
// 0.65, since Holds compares the unrounded values.
std::string Percent(double rate) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f%%", rate * 100.0);
  return buf;
}

// Filled by brace lists in main, so the order of the fields matters.
struct Row {
  int number;
  const Chapter* chapter;
  Level level;
  double rate;
  WinBand band;
  bool scripted;
};

// Replaces both files in dir. The table shows rounded percentages, while the CSV keeps rates and
// bands as fractions from 0 to 1.
void WriteReport(const std::vector<Row>& rows, int deals, const fs::path& dir) {
  std::ofstream md(dir / "REPORT.md");
  md << "# Campaign levels\n\n"
     << "Made by `vorna-levels generate`; each level is played by the bot over " << deals
     << " seeded deals and ships only inside its win-rate band. Levels 1 to 5 are the tutorial's scripted "
        "decks,\n"
     << "played move by move as its script says; the bot's rate on them is shown, not held to a band.\n\n"
     << "| Level | Location | Goals | Rows (spaces, starting cards) | Deck | Multipliers | Bot win rate | "
        "Band |\n"
     << "|---|---|---|---|---|---|---|---|\n";
  std::ofstream csv(dir / "winrates.csv");
  csv << "level,chapter,location,winrate,target,low,high,scripted\n";
  for (const Row& r : rows) {
    const std::string location = r.chapter ? r.chapter->id : "?";
    md << "| " << r.number << " | " << location << " | " << GoalsText(r.level) << " | " << RowsText(r.level)
       << " | " << DeckText(r.level) << " | " << MultipliersText(r.level) << " | " << Percent(r.rate) << " | "
       << (r.scripted ? std::string("scripted") : Percent(r.band.low) + "-" + Percent(r.band.high)) << " |\n";
    // A level without a chapter gets -1, because 0 is the first location's index.
    csv << r.number << "," << (r.chapter ? r.chapter->index : -1) << "," << location << "," << r.rate << ","
        << r.band.target << "," << r.band.low << "," << r.band.high << "," << (r.scripted ? 1 : 0) << "\n";
  }
}

// Reads name and value pairs. With "--seed 7 --to" the loop handles the first pair and stops, and
// the odd count below then reports --to as lacking its value.
bool ParseArgs(const std::vector<std::string>& args, Options& o) {
  for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
    // The value is checked before the name, so negatives are refused before the seed is cast to
    // unsigned.
    const auto value = engine::ParseInteger<int>(args[i + 1]);
    if (!value || *value < 0) {
      std::fprintf(stderr, "vorna-levels: %s needs a whole number\n", args[i].c_str());
      return false;
    }
    if (args[i] == "--seed")
      o.seed = static_cast<std::uint32_t>(*value);
    else if (args[i] == "--deals")
      o.deals = *value;
    else if (args[i] == "--threads")
      o.threads = std::max(1, *value);
    else if (args[i] == "--from")
      o.from = std::max(kFirstGenerated, *value);
    else if (args[i] == "--to")
      o.to = std::min(kLastLevel, *value);
    else {
      std::fprintf(stderr, "vorna-levels: unknown option %s\n", args[i].c_str());
      return false;
    }
  }
  if (args.size() % 2 != 0) {
    std::fprintf(stderr, "vorna-levels: %s needs a value\n", args.back().c_str());
    return false;
  }
  return true;
}

// None when the file can't be read, its JSON gives no level, or CheckLevelFits returns a true
// result; the caller reports these cases with one message.
std::optional<Level> LoadShipped(int number) {
  std::string text;
  if (!ReadText(Assets() / "levels" / ("level" + std::to_string(number) + ".json"), text))
    return std::nullopt;
  std::optional<Level> level = Level::FromJson(text);
  if (level && CheckLevelFits(*level, 4, 6, false)) return std::nullopt;
  return level;
}

}  // namespace

// Exits with 0 on success, 1 when a level or the daily challenge fails, and 2 for bad arguments.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || (args[0] != "generate" && args[0] != "check" && args[0] != "daily")) {
    std::fprintf(
        stderr,
        "usage: vorna-levels generate|check [--seed N] [--deals N] [--threads N] [--from N] [--to N]\n"
        "       vorna-levels daily YYYYMMDD\n");
    return 2;
  }
  const std::string command = args[0];
  Options options;
  // The daily command's date is a lone value, not a pair, so it is parsed further down.
  if (command != "daily" && !ParseArgs({args.begin() + 1, args.end()}, options)) return 2;

  const auto started = std::chrono::steady_clock::now();
  Dictionary dictionary;
  dictionary.LoadAll([](const std::string& stem) { return Dictionary::ReadShippedList(stem); });
  // The index reads the lists in its constructor, so they must be loaded by now. The generator
  // keeps a reference to the bot, which therefore has to be declared before it and outlive it.
  const PatternIndex patterns(dictionary);
  const Bot bot(dictionary, patterns);
  const LevelGenerator generator(bot, options.seed, options.deals, options.threads);
  std::string locations;
  ReadText(Assets() / "config" / "Locations.json", locations);
  const std::vector<Chapter> chapters = ReadChapters(locations, kLastLevel);

  if (command == "daily") {
    const auto date = args.size() > 1 ? engine::ParseInteger<int>(args[1]) : std::nullopt;
    if (!date || *date < 19000101 || *date > 99991231) {
      std::fprintf(stderr, "vorna-levels: daily needs a date as YYYYMMDD\n");
      return 2;
    }
    const std::optional<GeneratedLevel> daily = generator.MakeDaily(*date);
    if (!daily) {
      std::fprintf(stderr, "vorna-levels: no daily challenge landed in its band\n");
      return 1;
    }
    // The rate goes to stderr so that stdout carries nothing but the level's JSON and can be
    // redirected to a file.
    std::fprintf(stderr, "bot win rate %s\n", Percent(daily->winRate).c_str());
    std::fputs(LevelGenerator::ToJson(daily->level).c_str(), stdout);
    return 0;
  }

  std::vector<Row> rows;
  // A missing level, a failed search or an unscripted rate outside its band clears this, but the
  // run goes on so that one pass reports every problem.
  bool ok = true;
  const fs::path dir = Assets() / "levels";
  // Generate also walks all the levels: with --from 20 --to 25 it makes those six and measures the
  // shipped files of the others, so the report still covers the whole campaign.
  for (int number = 1; number <= kLastLevel; ++number) {
    const Chapter* chapter = ChapterOf(chapters, number);
    const bool generate = command == "generate" && number >= options.from && number <= options.to;
    if (generate && chapter) {
      const std::optional<GeneratedLevel> made = generator.Make(number, *chapter);
      if (!made) {
        std::fprintf(stderr, "level %d: no candidate landed in its band\n", number);
        // The level gets no report row, and a file already shipped for it stays untouched.
        ok = false;
        continue;
      }
      // The temporary stream closes at the end of this statement. Levels are written as they are
      // made, so a later failure leaves the earlier files in place.
      std::ofstream(dir / ("level" + std::to_string(number) + ".json"))
          << LevelGenerator::ToJson(made->level);
      rows.push_back({number, chapter, made->level, made->winRate, made->band, false});
      std::fprintf(stderr, "level %d (%s): %s, target %s, %d measurements\n", number, chapter->id.c_str(),
                   Percent(made->winRate).c_str(), Percent(made->band.target).c_str(), made->tries);
      continue;
    }
    std::optional<Level> level = LoadShipped(number);
    if (!level) {
      std::fprintf(stderr, "level %d: missing, or refused by the level check\n", number);
      ok = false;
      continue;
    }
    const bool scripted = level->deckOverride.has_value();
    // The scripted band is only for the record, as the check below passes over it. Without a
    // chapter the default band of 0 to 1 accepts any rate.
    const WinBand band = scripted  ? WinBand{1.0, 1.0, 1.0}
                         : chapter ? LevelGenerator::BandFor(number, *chapter)
                                   : WinBand{};
    const double rate = generator.WinRate(*level, GameModes::Normal);
    if (scripted) {
      // Its tutorial's script plays it; the bot's rate is shown, not held to a band.
      if (rate < 1.0)
        std::fprintf(stderr, "level %d: scripted deck, bot win rate %s\n", number, Percent(rate).c_str());
    } else if (!band.Holds(rate)) {
      std::fprintf(stderr, "level %d: bot win rate %s outside %s-%s\n", number, Percent(rate).c_str(),
                   Percent(band.low).c_str(), Percent(band.high).c_str());
      ok = false;
    }
    // A level outside its band still gets its row, so the report shows the rate that failed.
    rows.push_back({number, chapter, *level, rate, band, scripted});
  }
  // Check leaves the report files alone.
  if (command == "generate") WriteReport(rows, options.deals, dir);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%s: %zu levels, %d deals each, %s in %.1f s\n", command.c_str(), rows.size(), options.deals,
              ok ? "all inside their bands" : "SOME OUTSIDE THEIR BANDS", seconds);
  return ok ? 0 : 1;
}
