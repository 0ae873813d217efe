/*
 * Holds a card's letters and multipliers and derives its points and text form. Points come from
 * the letters alone; the multipliers are not applied here.
 */
#include "board/cards/Card.h"

namespace game {

Card::Card(std::string cardLetters, int letterMultiplier, int wordMultiplier)
    : cardLetters_(std::move(cardLetters)),
      wordMultiplier_(wordMultiplier),
      letterMultiplier_(letterMultiplier) {}

// "C" reads index 2 and is worth 3. Apart from the listed pairs, any other text, including an
// empty one, is worth 0.
int Card::ValueOf(const std::string& letters) {
  if (letters.size() == 1) {
    // A..Z; the table is case-sensitive, so lower case is worth 0.
    static constexpr int kValues[26] = {1, 3, 3, 3, 1, 3, 3, 3, 1, 10, 10, 3, 3,
                                        2, 1, 3, 5, 2, 1, 2, 5, 5, 3,  10, 5, 10};
    const char c = letters[0];
    return (c >= 'A' && c <= 'Z') ? kValues[c - 'A'] : 0;
  }
  if (letters == "QU") return 20;
  if (letters == "ER" || letters == "TH" || letters == "ED" || letters == "SH") return 2;
  return 0;
}

int Card::CardValue() const { return ValueOf(cardLetters_); }

// "A" with letter multiplier 2 and word multiplier 3 gives "Ax2w3"; multipliers below 2 are left
// out.
std::string Card::ToString() const {
  std::string text = cardLetters_;
  if (letterMultiplier_ >= 2) text += "x" + std::to_string(letterMultiplier_);
  if (wordMultiplier_ >= 2) text += "w" + std::to_string(wordMultiplier_);
  return text;
}

}  // namespace game
