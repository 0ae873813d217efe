/*
 * Checks a level definition in three stages, stopping at the first fault and returning it as text
 * for a log. Rows come first, then the deck, then what depends on the kind of level: a date for a
 * daily challenge, a goal for the others. The helpers keep no state and change nothing in the
 * level, so the answer depends on the arguments alone.
 */
#include "level/game/LevelCheck.h"

#include "board/BoardLog.h"
#include "engine/core/DateTime.h"

namespace game {
namespace {

// A card holds one or two letters of the word lists ("E", "QU").
bool IsCardLetters(const std::string& letters) {
  if (letters.empty() || letters.size() > 2) return false;
  for (const char c : letters) {
    if (c < 'A' || c > 'Z') return false;
  }
  return true;
}

// Gives the end of a sentence that the caller starts, as in "row 2 has a card ..." or "a deck with
// a card ...".
std::string NotACard(const std::string& letters) {
  return "a card " + QuotedForLog(letters) + " that is not one or two letters A to Z";
}

std::optional<std::string> CheckRows(const Level& level, int boardRows, int boxesPerRow) {
  const std::size_t rows = level.rowDefinition.size();
  if (rows < 1 || rows > static_cast<std::size_t>(boardRows)) {
    return std::to_string(rows) + " rows on a board of " + std::to_string(boardRows);
  }
  // Rows are counted from zero here but named from one in the message, so index 0 is reported as
  // "row 1".
  for (std::size_t r = 0; r < rows; ++r) {
    const RowDefinition& row = level.rowDefinition[r];
    const std::string which = "row " + std::to_string(r + 1);
    if (row.spaceCount < kMinRowSpaces || row.spaceCount > boxesPerRow) {
      return which + " has " + std::to_string(row.spaceCount) + " spaces; a row holds " +
             std::to_string(kMinRowSpaces) + " to " + std::to_string(boxesPerRow);
    }
    // The cast is sound only after the range check above: a negative spaceCount would turn into a
    // huge unsigned number and let any list through.
    if (row.startingCards.size() > static_cast<std::size_t>(row.spaceCount)) {
      return which + " has " + std::to_string(row.startingCards.size()) + " starting cards for " +
             std::to_string(row.spaceCount) + " spaces";
    }
    // An entry without a card still counts toward the size limit above, but has no letters to
    // check.
    for (const std::optional<StartingCard>& card : row.startingCards) {
      if (card && !IsCardLetters(card->letter)) return which + " has " + NotACard(card->letter);
    }
    // The row goal adds the rows' counts up: each stays within what a deck can make.
    if (row.winCondition_wordsInRowCount < 0 || row.winCondition_wordsInRowCount > kMaxDeckCards) {
      return which + " needs " + std::to_string(row.winCondition_wordsInRowCount) + " words";
    }
  }
  return std::nullopt;
}

std::optional<std::string> CheckDeck(const Level& level) {
  const std::string most = "; a deck holds 1 to " + std::to_string(kMaxDeckCards);
  // A listed deck replaces the counts: they are not looked at, and an empty list is refused rather
  // than falling back to them.
  if (level.deckOverride) {
    const std::size_t cards = level.deckOverride->size();
    if (cards < 1 || cards > static_cast<std::size_t>(kMaxDeckCards)) {
      return "a deck of " + std::to_string(cards) + " cards" + most;
    }
    for (const std::string& letters : *level.deckOverride) {
      if (!IsCardLetters(letters)) return "a deck with " + NotACard(letters);
    }
    return std::nullopt;
  }
  const int cards = level.deck_cardCount;
  if (cards < 1 || cards > kMaxDeckCards) return "a deck of " + std::to_string(cards) + " cards" + most;
  const int doubles = level.deck_doubleLetterCardsCount;
  const int triples = level.deck_tripleLetterCardsCount;
  if (doubles < 0 || triples < 0) return std::string("a negative count of multiplier cards");
  // Each count is checked alone first, so their sum cannot overflow.
  if (doubles > cards || triples > cards || doubles + triples > cards) {
    return std::to_string(doubles) + " double- and " + std::to_string(triples) +
           " triple-letter cards in a deck of " + std::to_string(cards);
  }
  return std::nullopt;
}

// A level is won when every goal is met: one without any would be won before its first card.
bool HasGoal(const Level& level) {
  // A goal of zero or less counts as not set.
  if (level.winCondition_score > 0 || level.winCondition_wordCount > 0 ||
      level.winCondition_streakCount > 0 || level.winCondition_vorna)
    return true;
  for (const int count : {level.winCondition_3CardWordsCount, level.winCondition_4CardWordsCount,
                          level.winCondition_5CardWordsCount, level.winCondition_6CardWordsCount}) {
    if (count > 0) return true;
  }
  // The rows' word counts are a goal only while this flag is on; without it, a level with nothing
  // but row counts has no goal.
  if (!level.winCondition_wordsInRows) return false;
  for (const RowDefinition& row : level.rowDefinition) {
    if (row.winCondition_wordsInRowCount > 0) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> CheckLevelFits(const Level& level, int boardRows, int boxesPerRow, bool daily) {
  if (std::optional<std::string> why = CheckRows(level, boardRows, boxesPerRow)) return why;
  if (std::optional<std::string> why = CheckDeck(level)) return why;
  // The date is checked for daily levels only, so any other level may leave it empty or malformed.
  if (daily && !engine::DateTime::ParseYyyyMMdd(level.dailyChallengeDate)) {
    return "the daily date " + QuotedForLog(level.dailyChallengeDate) + " is not a yyyyMMdd date";
  }
  // A daily challenge is played for the daily score whatever its definition says.
  if (!daily && !HasGoal(level)) return std::string("no goal to meet");
  return std::nullopt;
}

}  // namespace game
