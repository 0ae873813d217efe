/*
 * Turns a row of cards into text and into points. ReadRow builds the reading that IsValidWord
 * tests against the dictionary. ScoreWord works from the cards themselves and never checks the
 * word, so a caller that wants only valid words scored must test first.
 */
#include "board/rows/RowReading.h"

#include <cstdint>
#include <limits>

#include "board/words/Dictionary.h"

namespace game {
namespace {

int ClampToInt(std::int64_t value) {
  // Points are 32-bit; a freak stack of word multipliers saturates instead of wrapping.
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

RowReading ReadRow(const std::vector<const Card*>& cards) {
  RowReading reading;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Card* card = cards[i];
    if (!card) {
      reading.word += ' ';
      continue;
    }
    ++reading.cardCount;
    reading.word += card->CardLetters();
    // A card without letters still counts in cardCount, though it adds nothing to the word.
    if (!card->CardLetters().empty()) reading.scoringBoxes.push_back(static_cast<int>(i));
  }
  // A row of blanks finds nothing here and leaves trimmed empty.
  const std::size_t first = reading.word.find_first_not_of(' ');
  if (first != std::string::npos) {
    const std::size_t last = reading.word.find_last_not_of(' ');
    reading.trimmed = reading.word.substr(first, last - first + 1);
  }
  return reading;
}

bool IsValidWord(const RowReading& reading, const Dictionary& dictionary) {
  return reading.cardCount >= 3 && !reading.HasGap() && dictionary.CheckIfWordExist(reading.trimmed);
}

// The cast cuts the fraction: a base of 25 gives 34 * 0.1 = 3.4, so 3.
int VozerOdizuBonus(int baseScore) { return static_cast<int>((static_cast<double>(baseScore) + 9.0) * 0.1); }

WordScore ScoreWord(const std::vector<const Card*>& cards, const std::vector<int>& boxLetterMultipliers,
                    bool scoreBonusOn) {
  std::int64_t letterSum = 0;
  int cardCount = 0;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Card* card = cards[i];
    if (!card) continue;
    ++cardCount;
    // A box beyond the end of the multiplier list counts as 1.
    const int boxMultiplier = i < boxLetterMultipliers.size() ? boxLetterMultipliers[i] : 1;
    letterSum += static_cast<std::int64_t>(card->CardValue()) * card->LetterMultiplier() * boxMultiplier;
  }
  // Three cards worth 1, 2 and 3 with no multipliers sum to 6 and give a base of 18.
  std::int64_t base = cardCount * letterSum;
  for (const Card* card : cards) {
    // Clamping before each factor keeps the product of two 32-bit values within 64 bits, however
    // many multipliers stack up.
    if (card && card->WordMultiplier() != 1)
      base = static_cast<std::int64_t>(ClampToInt(base)) * card->WordMultiplier();
  }
  WordScore score;
  score.base = ClampToInt(base);
  score.bonus = scoreBonusOn ? VozerOdizuBonus(score.base) : 0;
  score.total = ClampToInt(static_cast<std::int64_t>(score.base) + score.bonus);
  return score;
}

}  // namespace game
