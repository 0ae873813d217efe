#include "board/rows/ZodezazLock.h"

namespace game {

ZodezazOutcome ZodezazOutcomeFor(const ZodezazLevel& level, bool cardPlaced) {
  // Downloaded daily and test levels have no number: the number rules do not apply to them.
  const bool numbered = level.levelNumber.has_value();
  const int number = numbered ? *level.levelNumber : 0;
  if (!level.daily && numbered && number <= 14 && !level.testLevel) return ZodezazOutcome::LoseWord;
  const bool lock = (level.tutorialRunning && (level.playerLevel == 15 || level.playerLevel == 23)) ||
                    (cardPlaced && !level.tutorialRunning && numbered && number > 14) || level.testLevel ||
                    level.daily;
  return lock ? ZodezazOutcome::Lock : ZodezazOutcome::LoseWordNoLock;
}

bool IsZodezazTarget(const Card* card, int lockCount) {
  return card && card->LetterMultiplier() == 1 && card->WordMultiplier() == 1 && lockCount <= 0;
}

}  // namespace game
