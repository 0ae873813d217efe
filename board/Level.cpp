/*
 * Turns level JSON into a Level. The text is parsed under fixed limits, checked to be an object
 * and then converted through the field lists below. Each failure goes through refuse, which gives
 * the reason and returns an empty optional, so callers must test the result.
 */
#include "board/Level.h"

#include "board/BoardLog.h"
#include "engine/core/Json.h"

namespace game {

namespace {
constexpr engine::JsonLimits kJsonLimits{std::size_t{1} << 20, 16};
}  // namespace

// Inner records come first, since Level holds RowDefinition and RowDefinition holds StartingCard.
VORNA_JSON(StartingCard, letter, modifier, modifierRequirement)
VORNA_JSON(RowDefinition, spaceCount, startsAsValidWord, startingCards, winCondition_wordsInRowCount)
VORNA_JSON(Level, levelNumber, levelId, levelVersion, winCondition_score, winCondition_wordCount,
           winCondition_3CardWordsCount, winCondition_4CardWordsCount, winCondition_5CardWordsCount,
           winCondition_6CardWordsCount, winCondition_streakCount, winCondition_vorna,
           winCondition_wordsInRows, deck_cardCount, deck_doubleLetterCardsCount, deck_tripleLetterCardsCount,
           deck_excludeDoubleLetterCards, deckOverride, levelPlayButtonLabel, rowDefinition,
           dailyChallengeDate)

std::optional<Level> Level::FromJson(const std::string& text, std::string* why) {
  auto refuse = [why](const std::string& reason) -> std::optional<Level> {
    if (why) {
      *why = reason;
    } else {
      BoardLogError("Level: " + reason);
    }
    return std::nullopt;
  };
  // A level is a few kilobytes; nothing bigger or deeper is read.
  std::string parseError;
  const std::optional<engine::Json> json = engine::ParseJson(text, &parseError, kJsonLimits);
  if (!json) return refuse("the definition is not JSON (" + parseError + ")");
  // Text such as "[1]" or "7" is valid JSON but has no fields to read.
  if (!json->is_object()) return refuse("the definition is not a JSON object");
  // The conversion reports a bad value by throwing; catching it here turns that into a refusal
  // with a reason.
  try {
    return json->get<Level>();
  } catch (const std::exception& e) {
    return refuse(std::string("unreadable definition: ") + e.what());
  }
}

}  // namespace game
