/*
 * Checks a level definition against the board's size and returns the first problem found as a
 * readable phrase. Rows are checked first, then the deck, which is either an explicit list of
 * cards or a set of counts.
 */
#include "level/LevelCheck.h"

namespace game {

std::optional<std::string> CheckLevelFits(const Level& level, int boardRows, int boxesPerRow) {
  const int rows = static_cast<int>(level.rowDefinition.size());
  if (rows < 1 || rows > boardRows) {
    return std::to_string(rows) + " rows on a board of " + std::to_string(boardRows);
  }
  for (int r = 0; r < rows; ++r) {
    const RowDefinition& row = level.rowDefinition[static_cast<std::size_t>(r)];
    // Messages count rows from 1, so index 0 reads "row 1".
    const std::string which = "row " + std::to_string(r + 1);
    if (row.spaceCount < 1 || row.spaceCount > boxesPerRow) {
      return which + " has " + std::to_string(row.spaceCount) + " spaces on a row of " +
             std::to_string(boxesPerRow) + " boxes";
    }
    // Fewer starting cards than spaces is fine, but empty entries count too: four entries, one of
    // them empty, do not fit three spaces.
    if (static_cast<int>(row.startingCards.size()) > row.spaceCount) {
      return which + " has " + std::to_string(row.startingCards.size()) + " starting cards for " +
             std::to_string(row.spaceCount) + " spaces";
    }
    for (const std::optional<StartingCard>& card : row.startingCards) {
      if (card && card->letter.empty()) return which + " has a starting card without a letter";
    }
  }
  // An explicit deck takes the place of the counts, so those are not checked when it is present.
  if (level.deckOverride) {
    if (level.deckOverride->empty()) return std::string("an empty deck");
    for (const std::string& letters : *level.deckOverride) {
      if (letters.empty()) return std::string("a deck card without a letter");
    }
    return std::nullopt;
  }
  if (level.deck_cardCount < 1) return "a deck of " + std::to_string(level.deck_cardCount) + " cards";
  // This has to come before the sum below, where a negative count would hide an excess: -3 and 12
  // add up to 9 and would pass for a deck of 10.
  if (level.deck_doubleLetterCardsCount < 0 || level.deck_tripleLetterCardsCount < 0) {
    return std::string("a negative count of multiplier cards");
  }
  if (level.deck_doubleLetterCardsCount + level.deck_tripleLetterCardsCount > level.deck_cardCount) {
    return std::to_string(level.deck_doubleLetterCardsCount + level.deck_tripleLetterCardsCount) +
           " multiplier cards in a deck of " + std::to_string(level.deck_cardCount);
  }
  return std::nullopt;
}

}  // namespace game
