#pragma once

#include <string>

namespace game {

// One letter card: its letters and its two multipliers. Cards are values; a
// holder that must not change together with another takes a copy.
class Card {
 public:
  // Note the order: letters, letter multiplier, word multiplier.
  Card(std::string cardLetters, int letterMultiplier, int wordMultiplier);

  const std::string& CardLetters() const { return cardLetters_; }
  void SetCardLetters(std::string letters) { cardLetters_ = std::move(letters); }
  int WordMultiplier() const { return wordMultiplier_; }
  void SetWordMultiplier(int value) { wordMultiplier_ = value; }
  int LetterMultiplier() const { return letterMultiplier_; }
  void SetLetterMultiplier(int value) { letterMultiplier_ = value; }

  // Point value of the letters; letters outside the table are worth 0.
  int CardValue() const;
  static int ValueOf(const std::string& letters);

  // "Ex2w3" style diagnostics text.
  std::string ToString() const;

  bool operator==(const Card&) const = default;

 private:
  std::string cardLetters_;
  int wordMultiplier_ = 1;
  int letterMultiplier_ = 1;
};

}  // namespace game
