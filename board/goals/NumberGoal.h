#pragma once

#include <string>
#include <utility>

#include "board/SceneTarget.h"
#include "board/goals/Goal.h"
#include "board/turn/IUndo.h"

namespace game {

// A goal that counts toward a target; it keeps its count before the last change for undo.
class NumberGoal final : public Goal, public IUndo {
 public:
  NumberGoal(int goalAmount, std::string text, IGoalBox* targetGoalBox, IRowGoalDots* dotHolder,
             bool isRowGoal, bool isScoreGoal, IGoalOwner* owner = nullptr);

  void UpdateGoalValue(int amount) override;
  void CheckIfComplete() override;
  bool GetGoalStatus() const override { return goalIsCompleted; }
  void SetGoalText(bool isImmediate) override;
  std::pair<std::string, int> GetRemainingAmount() const override;
  int GetGoalAmount() const override { return currentAmountTowardsGoal; }
  IGoalBox* GetGoalBox() const override { return goalBoxGui.get(); }
  void Undo() override;

  void TurnOnDots();
  void SetRowGoalDot(bool status);

  int targetGoal = 0;
  int currentAmountTowardsGoal = 0;
  int previousAmountTowardsGoal = 0;
  bool goalIsCompleted = false;
  std::string goalText;
  SceneTarget<IGoalBox> goalBoxGui;
  bool isRowGoal = false;
  bool isScoreGoal = false;
  SceneTarget<IRowGoalDots> dotsHolder;

 private:
  // The goal manager that made this goal and holds it: it outlives its goals.
  IGoalOwner* owner_ = nullptr;
};

}  // namespace game
