/*
 * Declares the goal that asks for a set number of words on each board row. It owns the per-row
 * goals and keeps the summed target, while progress is read from the rows when needed.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/goals/NumberGoal.h"

namespace game {

// The words-per-row goal: one per-row goal for each row and a top box with the total.
class RowGoal {
 public:
  static constexpr int kBoardRows = 4;

  RowGoal(int numOfRowsAvailable, const std::array<int, kBoardRows>& wordsPerRowTargets,
          const std::array<IGoalBox*, kBoardRows>& goalBoxes,
          const std::array<IRowGoalDots*, kBoardRows>& rowGoalDots, IGoalBox* topGoalBox,
          const std::string& headerText, IGoalOwner* owner = nullptr);

  void UpdateGoalStatusAndGUI(int rowNum);
  int GetTotalCompleted() const;
  bool isAllNumGoalsCompleted() const;
  // Tests the rows afresh, whereas GetIsCompleted returns the stored flag, which changes only
  // through SetIfComplete and UndoCompleteStatus.
  bool CheckIfComplete() const { return isAllNumGoalsCompleted(); }
  void SetIfComplete();
  bool GetIsCompleted() const { return isCompleted; }
  std::string GetRemainingAmount() const;
  int GetRemaingAmountNumber() const;
  void UndoCompleteStatus();
  GoalNames GetGoalName() const { return ROWWORDS; }
  IGoalBox* GetGoalBox() const { return topGoalBox.get(); }
  const std::vector<std::unique_ptr<NumberGoal>>& GetWordsPerRowNumGoals() const { return wordsPerRowGoal; }

  SceneTarget<IGoalBox> topGoalBox;
  std::vector<std::unique_ptr<NumberGoal>> wordsPerRowGoal;
  // Sum of the positive row targets, used as the total in the top box.
  int wordsPerRow = 0;
  bool isCompleted = false;
};

}  // namespace game
