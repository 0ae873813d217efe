/*
 * Combines up to four per-row word goals into one total shown in a top box. The row goals do the
 * counting; this class sums them on demand, so they must be updated before UpdateGoalStatusAndGUI
 * is called. Completion is remembered in isCompleted until UndoCompleteStatus clears it.
 */
#include "board/goals/RowGoal.h"

namespace game {

RowGoal::RowGoal(int numOfRowsAvailable, const std::array<int, kBoardRows>& wordsPerRowTargets,
                 const std::array<IGoalBox*, kBoardRows>& goalBoxes,
                 const std::array<IRowGoalDots*, kBoardRows>& rowGoalDots, IGoalBox* top,
                 const std::string& headerText, IGoalOwner* owner)
    : topGoalBox(top) {
  const int rows =
      numOfRowsAvailable < 0 ? 0 : (numOfRowsAvailable > kBoardRows ? kBoardRows : numOfRowsAvailable);
  for (int i = 0; i < rows; ++i) {
    // A negative target from level data would never count as met; it means no words.
    const int target = wordsPerRowTargets[static_cast<std::size_t>(i)] < 0
                           ? 0
                           : wordsPerRowTargets[static_cast<std::size_t>(i)];
    wordsPerRowGoal.push_back(std::make_unique<NumberGoal>(target, "", goalBoxes[static_cast<std::size_t>(i)],
                                                           rowGoalDots[static_cast<std::size_t>(i)], true,
                                                           false, owner));
    // Targets of 2, -1 and 3 make row goals of 2, 0 and 3 and a total of 5, so the top box starts
    // at 0/5.
    if (target > 0) wordsPerRow += target;
  }
  if (top) {
    top->SetupGoalGui(headerText, wordsPerRow);
    top->SetGoalName(ROWWORDS);
    top->UpdateGoalGui("0/" + std::to_string(wordsPerRow), 0);
  }
}

int RowGoal::GetTotalCompleted() const {
  int total = 0;
  for (const auto& goal : wordsPerRowGoal) total += goal->GetGoalAmount();
  return total;
}

// A row with target 0 is met from the start and holds nothing up; with no rows at all the result
// is true.
bool RowGoal::isAllNumGoalsCompleted() const {
  for (const auto& goal : wordsPerRowGoal) {
    if (!goal->GetGoalStatus()) return false;
  }
  return true;
}

void RowGoal::SetIfComplete() {
  if (!isCompleted) isCompleted = isAllNumGoalsCompleted();
}

void RowGoal::UpdateGoalStatusAndGUI(int) {
  const int total = GetTotalCompleted();
  SetIfComplete();
  IGoalBox* top = topGoalBox.get();
  if (!top || !top->IsShown()) return;
  if (isCompleted) {
    top->StartUpdate(std::to_string(total) + "/" + std::to_string(total), total, false);
  } else {
    // With no words counted yet the box draws at once; from the first word on it waits for the
    // word's other boxes.
    top->StartUpdate(std::to_string(total) + "/" + std::to_string(wordsPerRow), total, total < 1);
  }
}

int RowGoal::GetRemaingAmountNumber() const {
  int missing = 0;
  for (const auto& goal : wordsPerRowGoal) missing += goal->GetRemainingAmount().second;
  return missing;
}

std::string RowGoal::GetRemainingAmount() const {
  return "You need " + std::to_string(GetRemaingAmountNumber()) + " words on the rows";
}

// The total is summed afresh, so the row's own count must be restored before this call; the box is
// then drawn without a wait.
void RowGoal::UndoCompleteStatus() {
  const int total = GetTotalCompleted();
  if (IGoalBox* top = topGoalBox.get()) {
    top->UpdateGoalGui(std::to_string(total) + "/" + std::to_string(wordsPerRow), total);
    top->ResetColoredBoxWithUndo();
  }
  isCompleted = false;
}

}  // namespace game
