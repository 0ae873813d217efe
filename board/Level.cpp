#include "board/Level.h"

#include "board/BoardLog.h"
#include "engine/core/Json.h"

namespace game {

VORNA_JSON(StartingCard, letter, modifier, modifierRequirement)
VORNA_JSON(RowDefinition, spaceCount, startsAsValidWord, startingCards, winCondition_wordsInRowCount)
VORNA_JSON(Level, levelNumber, levelId, levelVersion, winCondition_score, winCondition_wordCount,
           winCondition_3CardWordsCount, winCondition_4CardWordsCount, winCondition_5CardWordsCount,
           winCondition_6CardWordsCount, winCondition_streakCount, winCondition_vorna,
           winCondition_wordsInRows, deck_cardCount, deck_doubleLetterCardsCount, deck_tripleLetterCardsCount,
           deck_excludeDoubleLetterCards, deckOverride, levelPlayButtonLabel, rowDefinition,
           dailyChallengeDate)

std::optional<Level> Level::FromJson(const std::string& text) {
  const std::optional<engine::Json> json = engine::ParseJson(text);
  if (!json || !json->is_object()) {
    BoardLogError("Level: the definition is not a JSON object");
    return std::nullopt;
  }
  try {
    return json->get<Level>();
  } catch (const std::exception& e) {
    BoardLogError(std::string("Level: unreadable definition: ") + e.what());
    return std::nullopt;
  }
}

}  // namespace game
