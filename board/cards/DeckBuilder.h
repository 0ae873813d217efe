#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/cards/Card.h"
#include "board/cards/RulesRandom.h"

namespace game {

// Makes a level's list of cards (random or from its override) and the extra
// cards of a continue.
class DeckBuilder {
 public:
  using Callback = std::function<void(std::vector<Card>)>;

  explicit DeckBuilder(IRandom& random = RulesRandom());

  void SetSuccessCallback(Callback callback) { successCallback = std::move(callback); }

  // Builds a random deck and hands it to the callback before returning. The
  // multiplier counts are the level's double- and triple-letter cards.
  void InitializeDeck(int deckSize, bool excludeDoubleLetters, int doubleLetterCount = 0,
                      int tripleLetterCount = 0);

  // The level's own list, in order, every card plain.
  void ConvertOverrideStringListToCards(const std::vector<std::string>& letters);

  // Extra cards of a continue; counts the generator cannot make are clamped.
  static std::vector<Card> GenerateExtraCards(int numExtraCards, IRandom& random = RulesRandom());

  // One repair pass over a candidate (swaps in place); true when it was valid.
  bool ValidityPass(std::vector<std::string>& letters) const;

  bool IsVowel(const std::string& letters) const;
  bool IsConsonant(const std::string& letters) const;

  static constexpr int kPassesBeforeRestart = 99;
  static constexpr int kMaxRestarts = 10000;

  Callback successCallback;
  std::vector<std::string> vowels;
  std::vector<std::string> consonants;
  std::vector<std::string> noDupes;

 private:
  std::vector<std::string> BuildLargeCandidate(int deckSize, bool excludeDoubleLetters);
  std::vector<std::string> BuildSmallCandidate(int deckSize, bool excludeDoubleLetters);
  void ApplyMultiplierCards(std::vector<Card>& deck, int doubleLetterCount, int tripleLetterCount);
  void Bump(std::vector<std::string>& letters, std::size_t i) const;

  IRandom& random_;
};

}  // namespace game
