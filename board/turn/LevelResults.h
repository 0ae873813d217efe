#pragma once

#include <map>
#include <string>
#include <vector>

#include "board/turn/IUndo.h"

namespace game {

struct LevelResultGoal {
  int requiredAmount = -1;
  int collectedAmount = -1;
};

// The level's results, flattened at the end into the 32-field result line.
class LevelResults final : public IUndo {
 public:
  std::string levelNumber = "0";
  std::string cardsLeft = "0";
  std::string deckSize = "0";
  std::string endLevelScore = "0";
  std::string requiredScore = "0";
  std::map<std::string, LevelResultGoal> levelResultGoals;
  std::string futureValue1 = "-1";
  std::string futureValue2 = "-1";
  std::string revavedBonusLevel = "0";
  std::string revavedBonusLastFailLevel = "0";
  std::string bellHolpEnabled = "0";
  std::string zodezazShieldEnabled = "0";
  std::string firstClassEnabled = "0";
  std::string undoUsed = "0";
  std::string wildCardUsed = "0";
  std::string fanUsed = "0";
  std::string hammerUsed = "0";
  std::string continuesUsed = "0";
  std::string winStatus = "L";
  int currentStreak = 0;
  std::string undoTarget;

  void AddGoal(const std::string& goalName, int required, int collected);
  void UpdateGoal(const std::string& goalName, int collected);
  // Takes back every change the undone turn made to the record.
  void Undo() override;
  // Field 16 counts the row goal's words made: its target less the words the level's goal
  // manager still misses (none without one).
  std::string GetLevelResultString() const;
  std::string GetLevelResultString(int remainingRowGoalAmount) const;

 private:
  struct Change {
    std::string goalName;
    int previousCollected;
    int previousStreak;
  };
  std::vector<Change> turnChanges_;
  unsigned long long changesTurn_ = 0;
};

}  // namespace game
