#include <gtest/gtest.h>

#include <set>

#include "board/rows/SmashWord.h"

namespace game {
namespace {

TEST(SmashWord, OnlyAListedThreeLetterWordOtherThanTheRowsReadingIsLeft) {
  const auto listed = [](const std::string& word) { return word != "QXZ"; };
  struct Case {
    std::vector<std::string> list;
    std::string reading;
    std::set<std::string> possible;  // empty: no word can be left
  };
  const std::vector<Case> cases = {
      {{"CAT", "DOG", "SUN"}, "DOG", {"CAT", "SUN"}},
      {{"DOG"}, "DOG", {}},                  // one word, the row's own: no endless redraw
      {{"DOG", "QXZ"}, "DOG", {}},           // the other is no word: it would never score
      {{"CATS", "DO", "SUN"}, "", {"SUN"}},  // only three letters fill boxes 0 to 2
      {{}, "", {}},
      {{"CAT"}, "", {"CAT"}},
  };
  for (const Case& c : cases) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
      SeededRandom random(seed);
      const std::optional<std::string> word = ChooseSmashWord(c.list, c.reading, listed, random);
      if (c.possible.empty()) {
        EXPECT_FALSE(word) << c.reading << " seed " << seed;
      } else {
        ASSERT_TRUE(word) << c.reading << " seed " << seed;
        EXPECT_TRUE(c.possible.count(*word)) << *word;
      }
    }
  }
}

TEST(SmashWord, TheSpaceBoostTakesOnlyBoxesWithoutAMultiplier) {
  EXPECT_EQ(SpaceBoostCandidates({1, 2, 1, 3}, {1, 1, 2, 1}), (std::vector<int>{0}));
  EXPECT_EQ(SpaceBoostCandidates({1, 1, 1}, {1, 1, 1}), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(SpaceBoostCandidates({2, 3}, {1, 1}).empty());
}

}  // namespace
}  // namespace game
