#pragma once
#include "engine/core/Json.h"

namespace game {

// The result of one daily challenge, filled by the game scene and the calendar.
struct DailyChallengeEndData {
  int challengeDay = 0;
  int rewardAmount = 0;
  int score = 0;
  int cardsLeft = 0;
  int numTries = 0;
  int numOfContinues = 0;
};
VORNA_JSON(DailyChallengeEndData, challengeDay, rewardAmount, score, cardsLeft, numTries, numOfContinues)

}  // namespace game
