#pragma once

#include <string>
#include <utility>

#include "board/goals/IGoalBox.h"

namespace game {

class NumberGoal;

// Who a goal reports to when it is undone (the goal manager).
class IGoalOwner {
 public:
  virtual ~IGoalOwner() = default;
  virtual bool TutorialRunning() const = 0;
  virtual void TutorialNumberGoalUndo(NumberGoal& goal, int amount) = 0;
  virtual void UndoRowGoal() = 0;
};

// A counted goal: met when its count reaches its target, and met for good
// unless the turn that met it is undone.
class Goal {
 public:
  virtual ~Goal() = default;
  virtual void UpdateGoalValue(int amount) = 0;
  virtual void CheckIfComplete() = 0;
  virtual bool GetGoalStatus() const = 0;
  virtual void SetGoalText(bool isImmediate) = 0;
  virtual std::pair<std::string, int> GetRemainingAmount() const = 0;
  virtual int GetGoalAmount() const = 0;
  virtual IGoalBox* GetGoalBox() const = 0;
};

}  // namespace game
