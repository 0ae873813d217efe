#include "board/rows/RowReading.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/board/BoardFixtures.h"

namespace game {
namespace {

// A row from a compact text: "C A2 T" = cards C, A (double letter), T; "_" is an
// empty box; a "w3" suffix is a triple word card.
struct Row {
  std::vector<std::optional<Card>> boxes;
  explicit Row(const std::string& layout) {
    std::size_t start = 0;
    while (start < layout.size()) {
      std::size_t end = layout.find(' ', start);
      if (end == std::string::npos) end = layout.size();
      std::string item = layout.substr(start, end - start);
      start = end + 1;
      if (item == "_") {
        boxes.emplace_back();
        continue;
      }
      int letterMultiplier = 1;
      int wordMultiplier = 1;
      if (const std::size_t w = item.find('w'); w != std::string::npos) {
        wordMultiplier = std::stoi(item.substr(w + 1));
        item = item.substr(0, w);
      }
      if (!item.empty() && item.back() >= '0' && item.back() <= '9') {
        letterMultiplier = item.back() - '0';
        item.pop_back();
      }
      boxes.emplace_back(Card(item, letterMultiplier, wordMultiplier));
    }
  }
  std::vector<const Card*> Cards() const {
    std::vector<const Card*> cards;
    for (const auto& box : boxes) cards.push_back(box ? &*box : nullptr);
    return cards;
  }
};

TEST(RowReading, BlanksGapsAndTrimming) {
  struct Case {
    const char* row;
    const char* word;
    const char* trimmed;
    int cards;
    bool gap;
    bool valid;
  };
  const Case cases[] = {
      {"C A T _ _", "CAT  ", "CAT", 3, false, true},   // boxes 0-1-2 of five
      {"C A _ T _", "CA T ", "CA T", 3, true, false},  // boxes 0-1-3: a gap, never a word
      {"_ _ C A T", "  CAT", "CAT", 3, false, true},   // boxes 2-3-4
      {"A T _ _ _", "AT   ", "AT", 2, false, false},   // two cards are never a word, even a listed one
      {"QU I T", "QUIT", "QUIT", 3, false, true},      // three cards, four letters
      {"C O A T", "COAT", "COAT", 4, false, true},
      {"C A T S", "CATS", "CATS", 4, false, true},  // banned words still read as words
      {"c a t", "cat", "cat", 3, false, false},     // lower case never exists
      {"_ _ _", "   ", "", 0, false, false},
      {"C O W", "COW", "COW", 3, false, false},  // only in a definition
  };
  const Dictionary& dictionary = testing_support::FixtureDictionary();
  for (const Case& c : cases) {
    const RowReading reading = ReadRow(Row(c.row).Cards());
    EXPECT_EQ(reading.word, c.word) << c.row;
    EXPECT_EQ(reading.trimmed, c.trimmed) << c.row;
    EXPECT_EQ(reading.cardCount, c.cards) << c.row;
    EXPECT_EQ(reading.HasGap(), c.gap) << c.row;
    EXPECT_EQ(IsValidWord(reading, dictionary), c.valid) << c.row;
  }
  EXPECT_EQ(ReadRow(Row("_ C A T _").Cards()).scoringBoxes, (std::vector<int>{1, 2, 3}));
}

TEST(RowReading, ScoreFormulaWithEveryMultiplier) {
  struct Case {
    const char* row;
    std::vector<int> boxMultipliers;
    bool bonusOn;
    int base;
    int bonus;
    int total;
  };
  const Case cases[] = {
      {"C A2 T", {}, false, 21, 0, 21},
      {"C A2 T", {}, true, 21, 3, 24},
      {"C A2 Tw3", {}, false, 63, 0, 63},
      {"C A2 Tw3", {}, true, 63, 7, 70},
      {"QU I T", {}, false, 69, 0, 69},
      {"Cw3 A Tw3", {}, false, 9 * 18, 0, 9 * 18},          // two triple words multiply by 9
      {"C A Tw1", {}, false, 18, 0, 18},                    // word multiplier 1 changes nothing
      {"C A T", {1, 3, 1}, false, 3 * (3 + 3 + 2), 0, 24},  // a tripled box
      {"_ C A T _", {}, false, 18, 0, 18},                  // empty boxes add nothing
      {"C A3 T", {1, 2, 1}, false, 3 * (3 + 6 + 2), 0, 33},
  };
  for (const Case& c : cases) {
    const WordScore score = ScoreWord(Row(c.row).Cards(), c.boxMultipliers, c.bonusOn);
    EXPECT_EQ(score.base, c.base) << c.row;
    EXPECT_EQ(score.bonus, c.bonus) << c.row;
    EXPECT_EQ(score.total, c.total) << c.row;
  }
  const std::pair<int, int> bonuses[] = {{21, 3}, {30, 3}, {31, 4},  {1, 1},
                                         {10, 1}, {11, 2}, {95, 10}, {0, 0}};
  for (const auto& [base, bonus] : bonuses) EXPECT_EQ(VozerOdizuBonus(base), bonus) << base;
}

}  // namespace
}  // namespace game
