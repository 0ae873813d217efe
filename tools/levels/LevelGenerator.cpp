/*
 * Makes levels whose difficulty is measured, not guessed: the bot plays each candidate many times
 * and its win rate must fall into a wanted band. DrawShape fixes the rows, goal kinds and starting
 * cards from a seed, and Build fills in the amounts for a difficulty between 0 and 1. Search
 * measures a shape at both ends, halves the range between them until the rate fits, and moves on
 * to a new shape when it doesn't. Make and MakeDaily choose the band, seed and mode for it. The
 * seeds are mixed from numbers, so the result doesn't depend on the thread count.
 */
#include "tools/levels/LevelGenerator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <nlohmann/json.hpp>

#include "board/cards/RulesRandom.h"
#include "board/goals/GoalNames.h"
#include "engine/core/Json.h"
#include "level/game/LevelCheck.h"

namespace game {
namespace {

constexpr int kBoardRows = 4;
constexpr int kBoxesPerRow = 6;
constexpr int kStructureTries = 16;
// Nine halvings narrow the difficulty to 1/512 of its range. With the two ends that is at most 11
// measurements a shape, or 176 over the 16 shapes of a level.
constexpr int kBisections = 9;

double Lerp(double a, double b, double x) { return a + (b - a) * x; }
// Also works for falling amounts: from 62 down to 30 at 0.5 gives 46.
int RoundedLerp(double a, double b, double x) { return static_cast<int>(std::lround(Lerp(a, b, x))); }

// Turns two numbers into one seed. They fill separate halves of the 64 bits, so swapping them
// gives other input, and the unsigned products wrap by definition, so the result is the same on
// each platform.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b) {
  std::uint64_t h = (static_cast<std::uint64_t>(a) << 32 | b) * 0x9E3779B97F4A7C15ull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return static_cast<std::uint32_t>(h);
}

// The level's shape, drawn once per try; the difficulty then sets its amounts.
struct Shape {
  // The lists for spaces, starting cards, starting words and row targets hold one entry a row, in
  // the same order; Build reads them by one index.
  std::vector<int> spaces;
  std::vector<GoalNames> goals;
  std::vector<std::vector<std::optional<StartingCard>>> startingCards;
  std::vector<bool> startsAsWord;
  std::vector<bool> rowHasTarget;
  int doubleLetters = 0;
  int tripleLetters = 0;
  bool twoLetterCards = false;
  int extraCards = 0;  // on top of the usual deck at every difficulty
};

// The lists are static, so the returned reference stays good. Their order and length matter:
// DrawShape picks a level's main goal by number modulo size, so a new entry shifts the goals of
// other levels.
const std::vector<GoalNames>& KindsFrom(int number) {
  static const std::vector<GoalNames> early{WORDS, SCORE, WORD3, WORD4};
  static const std::vector<GoalNames> middle{WORDS, SCORE, WORD3, WORD4, ROWWORDS, STREAK};
  static const std::vector<GoalNames> later{WORDS, SCORE, WORD3, WORD4, ROWWORDS, STREAK, WORD5, FULL};
  static const std::vector<GoalNames> all{WORDS, SCORE, WORD3, WORD4, ROWWORDS, STREAK, WORD5, FULL, WORD6};
  if (number < 16) return early;
  if (number < 26) return middle;
  if (number < 41) return later;
  return all;
}

bool Contains(const std::vector<GoalNames>& kinds, GoalNames kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Three-card words a row may start with.
constexpr const char* kStartingWords[] = {"CAT", "SUN", "MAP", "TEA", "DOG",
                                          "SEA", "RED", "ART", "HAT", "PEN"};
constexpr const char* kStartingLetters = "AEIOSTRNLDCMP";

// Draws everything about a level that the difficulty doesn't touch. The draws come from one
// stream, so an added or moved draw changes the later ones and with them the levels a seed gives.
Shape DrawShape(int number, std::uint32_t seed, const Dictionary& dictionary) {
  SeededRandom random(seed);
  Shape shape;
  const bool daily = number == 0;
  shape.twoLetterCards = daily || number >= LevelGenerator::kTwoLetterCardsFrom;

  // The goals: the level's own kind in turn, so every kind comes back, and from
  // the middle of the travel one or two more.
  const std::vector<GoalNames>& kinds = KindsFrom(daily ? 200 : number);
  // A daily shape keeps its goal list empty, so Build sets no win condition on it.
  if (!daily) {
    // Level 12 takes entry 12 % 4 = 0, WORDS; level 20 takes entry 20 % 6 = 2, WORD3.
    shape.goals.push_back(kinds[static_cast<std::size_t>(number) % kinds.size()]);
    int extra = number < 16   ? (random.Range(0, 10) < 3 ? 1 : 0)
                : number < 56 ? random.Range(0, 2)
                              : random.Range(1, 3);
    while (extra-- > 0) {
      // A repeated kind or FULL is dropped rather than drawn again, so a level may get fewer extra
      // goals than drawn. FULL therefore comes only as a level's main goal.
      const GoalNames kind = kinds[static_cast<std::size_t>(random.Range(0, static_cast<int>(kinds.size())))];
      if (!Contains(shape.goals, kind) && kind != FULL) shape.goals.push_back(kind);
    }
    // A full board alone is won by any deck long enough: points set its difficulty.
    if (Contains(shape.goals, FULL) && shape.goals.size() == 1) shape.goals.push_back(SCORE);
  }

  int rows = number < 10   ? 2
             : number < 26 ? 2 + random.Range(0, 2)
             : number < 56 ? 3
                           : 3 + random.Range(0, 2);
  if (daily) rows = 4;
  // This cap comes before the row lengths are drawn, so a FULL level never has more than 3 rows
  // below level 100.
  if (Contains(shape.goals, FULL)) rows = std::min(rows, number >= 100 ? 4 : 3);
  const int shortest = daily ? 4 : number < 41 ? 3 : 4;
  const int longest = daily ? 6 : number < 16 ? 4 : number < 41 ? 5 : 6;
  for (int r = 0; r < rows; ++r) {
    int spaces = random.Range(shortest, longest + 1);
    // Replaces the length drawn above: 3 or 4 boxes, or up to 5 from level 80, since the upper
    // bound of Range is left out.
    if (Contains(shape.goals, FULL)) spaces = random.Range(3, number >= 80 ? 6 : 5);
    shape.spaces.push_back(spaces);
  }
  // A goal of n-card words needs a row of n spaces.
  for (int n = 4; n <= 6; ++n) {
    // n rises, so a level with goals for both 4-card and 5-card words ends with 5 spaces in this
    // row.
    if (Contains(shape.goals, static_cast<GoalNames>(WORD3 + n - 3)) && shape.spaces[0] < n)
      shape.spaces[0] = n;
  }
  // Long words need more cards to come by.
  if (Contains(shape.goals, WORD6)) {
    if (rows >= 2) shape.spaces[1] = 6;
    shape.extraCards = 24;
  } else if (Contains(shape.goals, WORD5)) {
    shape.extraCards = 10;
  }
  // Shortest row first. This has to come before the loop below, which draws the cards and targets
  // for the rows in their final order.
  std::sort(shape.spaces.begin(), shape.spaces.end());

  for (int r = 0; r < rows; ++r) {
    std::vector<std::optional<StartingCard>> cards;
    bool word = false;
    if (!Contains(shape.goals, FULL) && number >= LevelGenerator::kLocksFrom && random.Range(0, 100) < 12) {
      const char* text = kStartingWords[random.Range(0, 10)];
      // A word missing from the dictionary isn't used, as the row would claim a word the rules
      // don't know. The row may then still get a single card below.
      if (dictionary.CheckIfWordExist(text)) {
        for (int i = 0; i < 3; ++i) cards.push_back(StartingCard{std::string(1, text[i]), "", 0});
        word = true;
      }
    }
    if (!word && number >= 8 && random.Range(0, 100) < 45) {
      StartingCard card{std::string(1, kStartingLetters[random.Range(0, 13)]), "", 0};
      const int roll = random.Range(0, 100);
      // With both modifiers unlocked, a roll under 8 triples the letter, 8 to 24 doubles it, 25 to
      // 54 locks the box and the rest leaves the card plain. A lock asks for 1 or 2 words.
      if (number >= LevelGenerator::kMultipliersFrom && roll < 25) {
        card.modifier = roll < 8 ? "tripleLetter" : "doubleLetter";
      } else if (number >= LevelGenerator::kLocksFrom && roll < 55) {
        card.modifier = "lock";
        card.modifierRequirement = random.Range(1, 3);
      }
      // Starting cards fill the row from its first box.
      cards.push_back(card);
    }
    shape.startingCards.push_back(std::move(cards));
    shape.startsAsWord.push_back(word);
    // The last row gets a target without a draw, so a level with the row goal has at least one row
    // to serve.
    shape.rowHasTarget.push_back(r == rows - 1 || random.Range(0, 100) < 60);
  }

  if (daily) {
    shape.doubleLetters = random.Range(2, 5);
    shape.tripleLetters = random.Range(1, 4);
  } else if (number >= LevelGenerator::kMultipliersFrom) {
    shape.doubleLetters = random.Range(0, 3) + (number >= 90 ? 1 : 0);
    shape.tripleLetters = random.Range(0, 2) + (number >= 120 ? 1 : 0);
  }
  return shape;
}

// The level of that shape at difficulty x (0 easy, 1 hard).
Level Build(int number, const Shape& shape, double x) {
  // Depends on nothing but its arguments. For one shape x changes the amounts alone, which lets
  // Search compare rates and halve its way between them.
  Level level;
  const int rows = static_cast<int>(shape.spaces.size());
  level.levelNumber = number;
  level.levelId = 100 + number;
  level.levelVersion = 1;
  // The deck shrinks as x grows. At 0.5 it holds 46 cards plus the shape's extra ones, or 72 on a
  // daily level.
  level.deck_cardCount = number == 0 ? RoundedLerp(96, 48, x) : RoundedLerp(62, 30, x) + shape.extraCards;
  level.deck_doubleLetterCardsCount = shape.doubleLetters;
  level.deck_tripleLetterCardsCount = shape.tripleLetters;
  level.deck_excludeDoubleLetterCards = !shape.twoLetterCards;
  for (GoalNames kind : shape.goals) {
    switch (kind) {
      case WORDS:
        level.winCondition_wordCount = RoundedLerp(2, 6 + 4 * rows, x);
        break;
      case SCORE: {
        const double boost = number >= LevelGenerator::kMultipliersFrom ? 1.3 : 1.0;
        // Kept a multiple of 5. Three rows with the boost run from 5 * 8 = 40 points to 5 * 234 =
        // 1170.
        level.winCondition_score = 5 * RoundedLerp(8, 60 * rows * boost, x);
        break;
      }
      case WORD3:
        level.winCondition_3CardWordsCount = RoundedLerp(1, 8, x);
        break;
      case WORD4:
        level.winCondition_4CardWordsCount = RoundedLerp(1, 6, x);
        break;
      case WORD5:
        level.winCondition_5CardWordsCount = RoundedLerp(1, 4, x);
        break;
      case WORD6:
        level.winCondition_6CardWordsCount = RoundedLerp(1, 3, x);
        break;
      case STREAK:
        level.winCondition_streakCount = RoundedLerp(2, 7, x);
        break;
      case FULL:
        // This goal has no amount to raise, so the deck size and the other goals carry the
        // difficulty.
        level.winCondition_vorna = true;
        break;
      case ROWWORDS:
        level.winCondition_wordsInRows = true;
        break;
      default:
        break;
    }
  }
  for (int r = 0; r < rows; ++r) {
    RowDefinition row;
    row.spaceCount = shape.spaces[static_cast<std::size_t>(r)];
    row.startingCards = shape.startingCards[static_cast<std::size_t>(r)];
    row.startsAsValidWord = shape.startsAsWord[static_cast<std::size_t>(r)];
    if (level.winCondition_wordsInRows && shape.rowHasTarget[static_cast<std::size_t>(r)])
      row.winCondition_wordsInRowCount = RoundedLerp(1, 6, x);
    level.rowDefinition.push_back(std::move(row));
  }
  return level;
}

}  // namespace

// Unreadable JSON or a missing list gives no chapters rather than an error, so the caller sees an
// empty result.
std::vector<Chapter> ReadChapters(const std::string& locationsJson, int lastLevel) {
  std::vector<Chapter> chapters;
  const std::optional<engine::Json> json = engine::ParseJson(locationsJson);
  if (!json || !json->is_object() || !json->contains("BackgroundList") ||
      !(*json)["BackgroundList"].is_array())
    return chapters;
  std::vector<std::pair<int, std::string>> starts;
  for (const engine::Json& entry : (*json)["BackgroundList"]) {
    if (!entry.is_object() || !entry.contains("MinLevel")) continue;
    const std::optional<int> min = engine::JsonInteger<int>(entry["MinLevel"]);
    // Entries that start outside the levels 1 to lastLevel are left out, so they can't cut a
    // chapter short.
    if (!min || *min < 1 || *min > lastLevel) continue;
    starts.emplace_back(*min, entry.value("BackgroundID", std::string()));
  }
  std::sort(starts.begin(), starts.end());
  for (std::size_t i = 0; i < starts.size(); ++i) {
    Chapter chapter;
    chapter.index = static_cast<int>(i);
    chapter.firstLevel = starts[i].first;
    // A chapter ends just before the next one starts, which needs the sorted list. Starts at 1 and
    // 20 with 50 levels give 1 to 19 and 20 to 50.
    chapter.lastLevel = i + 1 < starts.size() ? starts[i + 1].first - 1 : lastLevel;
    chapter.id = starts[i].second;
    chapters.push_back(chapter);
  }
  return chapters;
}

// At least one thread, because WinRate counts the calling thread as the first.
LevelGenerator::LevelGenerator(const Bot& bot, std::uint32_t seed, int deals, int threads)
    : bot_(bot), seed_(seed), deals_(deals), threads_(std::max(1, threads)) {}

WinBand LevelGenerator::BandFor(int number, const Chapter& chapter) {
  // At least 1, so a chapter of a single level doesn't divide by zero; its level sits at place 0
  // and gets the easy start.
  const int length = std::max(1, chapter.lastLevel - chapter.firstLevel);
  const double place = std::clamp(static_cast<double>(number - chapter.firstLevel) / length, 0.0, 1.0);
  // A breather at each chapter's start, then harder toward its end; every chapter harder than the last.
  const double start = 0.95 - 0.02 * chapter.index;
  // The chapter with index 2 runs from 0.91 down to 0.72. Its middle aims at 0.815, with a band
  // from 0.745 to 0.885.
  const double end = 0.80 - 0.04 * chapter.index;
  WinBand band;
  band.target = Lerp(start, end, place);
  band.low = band.target - 0.07;
  band.high = std::min(1.0, band.target + 0.07);
  return band;
}

WinBand LevelGenerator::DailyBand() { return {0.7, 0.5, 0.9}; }

std::uint32_t LevelGenerator::DealSeed(const Level& level, int i) {
  // Built from the level's id and number and not from its difficulty, so the versions of one shape
  // are played on the same seeds and their rates compare fairly. The number sits above bit 20,
  // clear of a daily id, which stays below 1,000,000.
  const std::uint32_t id = static_cast<std::uint32_t>(level.levelId) ^
                           (static_cast<std::uint32_t>(level.levelNumber.value_or(0)) << 20);
  return Mix(id, static_cast<std::uint32_t>(i));
}

double LevelGenerator::WinRate(const Level& level, GameModes mode) const {
  std::atomic<int> wins{0};
  std::atomic<int> next{0};
  auto work = [&] {
    // Each thread takes the next deal not yet taken, so slow deals don't hold the others up. The
    // deals are the same set whoever plays them, and so is the number of wins.
    for (int i = next++; i < deals_; i = next++) {
      if (bot_.Play(level, mode, DealSeed(level, i)).won) ++wins;
    }
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads_; ++t) pool.emplace_back(work);
  work();
  // Joined before wins is read and before the counters the threads refer to go out of scope.
  for (std::thread& t : pool) t.join();
  return deals_ > 0 ? static_cast<double>(wins) / deals_ : 0.0;
}

std::optional<GeneratedLevel> LevelGenerator::Search(int number, const WinBand& band, GameModes mode,
                                                     std::uint32_t seed,
                                                     const std::function<void(Level&)>& finish) const {
  int tries = 0;
  for (int attempt = 0; attempt < kStructureTries; ++attempt) {
    // Each attempt mixes its own number into the seed: another shape each time, yet the same ones
    // on a repeated run.
    const Shape shape = DrawShape(number, Mix(seed, static_cast<std::uint32_t>(attempt)), bot_.Words());
    auto measure = [&](double x, Level& level) {
      level = Build(number, shape, x);
      // Has to run before the measuring, since it may change the id and number that DealSeed
      // reads.
      if (finish) finish(level);
      ++tries;
      const double rate = WinRate(level, mode);
      if (verbose_)
        std::fprintf(stderr, "  level %d try %d x %.3f deck %d: %.3f\n", number, attempt, x,
                     level.deck_cardCount, rate);
      return rate;
    };
    auto shipped = [&](Level level, double rate) -> std::optional<GeneratedLevel> {
      // CheckLevelFits answers with something when the level doesn't fit, so a set result turns
      // the level down.
      if (CheckLevelFits(level, kBoardRows, kBoxesPerRow, mode == GameModes::Daily)) return std::nullopt;
      return GeneratedLevel{std::move(level), rate, band, tries};
    };
    Level easiest, hardest;
    const double easy = measure(0.0, easiest);
    if (band.Holds(easy)) {
      if (auto made = shipped(easiest, easy)) return made;
      // The rate was right but the level doesn't fit the board, so the search goes to another
      // shape rather than another difficulty.
      continue;
    }
    // Past this line the easiest version wins too often, which is one half of what the halving
    // below needs.
    if (easy < band.low) continue;  // too hard even at its easiest: another shape
    const double hard = measure(1.0, hardest);
    if (band.Holds(hard)) {
      if (auto made = shipped(hardest, hard)) return made;
      continue;
    }
    if (hard > band.high) continue;  // too easy even at its hardest
    // From here lo is too easy and hi too hard, and each step keeps it so. A rate above the band
    // at 0.5 moves lo there and tries 0.75 next; one below it moves hi and tries 0.25.
    double lo = 0.0, hi = 1.0;
    for (int step = 0; step < kBisections; ++step) {
      const double mid = (lo + hi) / 2;
      Level level;
      const double rate = measure(mid, level);
      if (band.Holds(rate)) {
        if (auto made = shipped(level, rate)) return made;
        break;
      }
      (rate > band.high ? lo : hi) = mid;
    }
  }
  // Reached when none of the 16 shapes gave a fitting level; the caller has to handle the empty
  // result.
  return std::nullopt;
}

std::optional<GeneratedLevel> LevelGenerator::Make(int number, const Chapter& chapter) const {
  return Search(number, BandFor(number, chapter), GameModes::Normal,
                Mix(seed_, static_cast<std::uint32_t>(number)), nullptr);
}

std::optional<GeneratedLevel> LevelGenerator::MakeDaily(int yyyymmdd) const {
  // The date goes into the seed, so a day gets the same level each time it is made with this
  // generator's seed and number of deals.
  return Search(0, DailyBand(), GameModes::Daily, Mix(seed_ ^ 0xDA11u, static_cast<std::uint32_t>(yyyymmdd)),
                [yyyymmdd](Level& level) {
                  level.levelNumber = 0;
                  // Keeps the last six digits of the date, yymmdd, which gives each day of a
                  // century its own id and so its own deals.
                  level.levelId = yyyymmdd % 1000000;
                  level.levelPlayButtonLabel = "Play";
                  level.dailyChallengeDate = std::to_string(yyyymmdd);
                });
}

std::string LevelGenerator::ToJson(const Level& level) {
  // The ordered kind keeps the fields as they are added here, so written levels compare line by
  // line.
  nlohmann::ordered_json j;
  j["levelNumber"] =
      level.levelNumber ? nlohmann::ordered_json(*level.levelNumber) : nlohmann::ordered_json();
  j["levelId"] = level.levelId;
  j["levelVersion"] = level.levelVersion;
  j["winCondition_score"] = level.winCondition_score;
  j["winCondition_wordCount"] = level.winCondition_wordCount;
  j["winCondition_vorna"] = level.winCondition_vorna;
  j["winCondition_wordsInRows"] = level.winCondition_wordsInRows;
  j["winCondition_3CardWordsCount"] = level.winCondition_3CardWordsCount;
  j["winCondition_4CardWordsCount"] = level.winCondition_4CardWordsCount;
  j["winCondition_5CardWordsCount"] = level.winCondition_5CardWordsCount;
  j["winCondition_6CardWordsCount"] = level.winCondition_6CardWordsCount;
  j["winCondition_streakCount"] = level.winCondition_streakCount;
  j["deck_cardCount"] = level.deck_cardCount;
  j["deck_doubleLetterCardsCount"] = level.deck_doubleLetterCardsCount;
  j["deck_tripleLetterCardsCount"] = level.deck_tripleLetterCardsCount;
  j["deck_excludeDoubleLetterCards"] = level.deck_excludeDoubleLetterCards;
  // Written only when the level has one, unlike the level number, which is written as null when
  // absent.
  if (level.deckOverride) j["deckOverride"] = *level.deckOverride;
  j["levelPlayButtonLabel"] = level.levelPlayButtonLabel;
  // Set to an array at once, so a level without rows writes [] and not null. The starting cards of
  // a row get the same treatment.
  j["rowDefinition"] = nlohmann::ordered_json::array();
  for (const RowDefinition& row : level.rowDefinition) {
    nlohmann::ordered_json r;
    r["spaceCount"] = row.spaceCount;
    r["startsAsValidWord"] = row.startsAsValidWord;
    r["startingCards"] = nlohmann::ordered_json::array();
    for (const std::optional<StartingCard>& card : row.startingCards) {
      if (!card) {
        // The null holds the place of an empty box, so the cards after it keep their boxes when
        // the level is read.
        r["startingCards"].push_back(nullptr);
        continue;
      }
      // nlohmann turns a list made up of pairs that start with a string into an object, so this
      // adds one object and not an array of pairs.
      r["startingCards"].push_back({{"letter", card->letter},
                                    {"modifier", card->modifier},
                                    {"modifierRequirement", card->modifierRequirement}});
    }
    r["winCondition_wordsInRowCount"] = row.winCondition_wordsInRowCount;
    j["rowDefinition"].push_back(std::move(r));
  }
  j["dailyChallengeDate"] = level.dailyChallengeDate;
  return j.dump(2) + "\n";
}

}  // namespace game
