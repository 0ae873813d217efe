#pragma once

#include <string>
#include <vector>

#include "board/cards/Card.h"

namespace game {

class Dictionary;

// A row read box by box: each card gives its letters, each empty box a blank.
struct RowReading {
  std::string word;               // as read, blanks included
  std::string trimmed;            // leading and trailing blanks removed
  int cardCount = 0;              // boxes that hold a card
  std::vector<int> scoringBoxes;  // boxes whose card has letters, left to right
  bool HasGap() const { return trimmed.find(' ') != std::string::npos; }
};

// cards[i] is the card in box i, or nullptr for an empty box.
RowReading ReadRow(const std::vector<const Card*>& cards);

// At least three cards, no gap after trimming, and in the word lists.
bool IsValidWord(const RowReading& reading, const Dictionary& dictionary);

struct WordScore {
  int base = 0;
  int bonus = 0;
  int total = 0;
};

// card count x sum of (value x card letter multiplier x box letter multiplier),
// times every card word multiplier that is not 1; the boost adds a tenth, rounded up.
WordScore ScoreWord(const std::vector<const Card*>& cards, const std::vector<int>& boxLetterMultipliers,
                    bool scoreBonusOn);

// The boost's bonus on a base score: (int)((base + 9) * 0.1).
int VozerOdizuBonus(int baseScore);

}  // namespace game
