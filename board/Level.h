#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

// The records of a level definition the board reads (made from level JSON).
struct StartingCard {
  std::string letter;
  std::string modifier;  // "lock", "doubleLetter", "tripleLetter" or empty
  int modifierRequirement = 0;
};

struct RowDefinition {
  int spaceCount = 0;
  bool startsAsValidWord = false;
  std::vector<std::optional<StartingCard>> startingCards;
  int winCondition_wordsInRowCount = 0;
};

struct Level {
  std::optional<int> levelNumber;
  int levelId = 0;
  int levelVersion = 0;
  int winCondition_score = 0;
  int winCondition_wordCount = 0;
  int winCondition_3CardWordsCount = 0;
  int winCondition_4CardWordsCount = 0;
  int winCondition_5CardWordsCount = 0;
  int winCondition_6CardWordsCount = 0;
  int winCondition_streakCount = 0;
  bool winCondition_vorna = false;
  bool winCondition_wordsInRows = false;
  int deck_cardCount = 0;
  int deck_doubleLetterCardsCount = 0;
  int deck_tripleLetterCardsCount = 0;
  bool deck_excludeDoubleLetterCards = false;
  std::optional<std::vector<std::string>> deckOverride;
  std::string levelPlayButtonLabel;
  std::vector<RowDefinition> rowDefinition;
  std::string dailyChallengeDate;

  // Reads level JSON; none when it is not a level, with the reason in why when asked for
  // one, else in a log line. Every integer is range-checked: 1e10 is no level id.
  static std::optional<Level> FromJson(const std::string& text, std::string* why = nullptr);
};

}  // namespace game
