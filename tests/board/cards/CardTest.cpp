/*
 * Pins how a card's letters map to points and how a card prints itself. Letters outside the value
 * table, lower case and the empty string included, are worth 0 instead of failing.
 */
#include "board/cards/Card.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(Card, ValueTableIsExactAndCaseSensitive) {
  const std::pair<const char*, int> table[] = {{"A", 1},  {"B", 3},  {"J", 10}, {"K", 10}, {"Q", 5},
                                               {"U", 5},  {"X", 10}, {"Y", 5},  {"Z", 10}, {"QU", 20},
                                               {"ER", 2}, {"TH", 2}, {"ED", 2}, {"SH", 2}, {"qu", 0},
                                               {"a", 0},  {"", 0},   {"AB", 0}, {"?", 0}};
  for (const auto& [letters, value] : table) EXPECT_EQ(Card(letters, 1, 1).CardValue(), value) << letters;
}

TEST(Card, ToStringShowsMultipliersFromTwo) {
  EXPECT_EQ(Card("QU", 1, 1).ToString(), "QU");
  // A multiplier of 1 is left out, so a plain letter with word multiplier 3 prints no "x1".
  EXPECT_EQ(Card("A", 1, 3).ToString(), "Aw3");
  EXPECT_EQ(Card("E", 2, 3).ToString(), "Ex2w3");
  EXPECT_EQ(Card("E", 4, 1).ToString(), "Ex4");
}

}  // namespace
}  // namespace game
