/*
 * A plain record without logic: its numbers start at zero and its texts and map start empty.
 */
#pragma once

#include <map>
#include <string>

namespace game {

// The level-end analytics record of the level in play.
struct LevelCompleteData {
  std::string levelNumber;
  std::string levelID;
  std::string deckSize;
  std::string lookAheadUsed;
  std::string shieldUsed;
  std::string revavedUsed;
  std::string firstClassUsed;
  int undoCount = 0;
  int wildCardCount = 0;
  int fanCount = 0;
  int hammerCount = 0;
  int continueUsed = 0;
  int score = 0;
  int cardsRemaining = 0;
  std::string endResult;
  int failCount = 0;
  int timePlayed = 0;
  int revavedBonusLevel = 0;
  int revavedBonusLastFailLevel = 0;
  // Amounts by item name; using the same item again adds to its entry.
  std::map<std::string, int> missionRewardUsed;
  int wordsMade = 0;
};

}  // namespace game
