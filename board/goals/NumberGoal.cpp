/*
 * Counts progress toward one target and shows it, as text in a goal box or as dots for a row. Each
 * update saves the old count, adds the amount, tests for completion and registers for undo before
 * drawing. Undo goes back to the saved count, which reaches one change back.
 */
#include "board/goals/NumberGoal.h"

#include "board/turn/UndoList.h"

namespace game {

NumberGoal::NumberGoal(int goalAmount, std::string text, IGoalBox* targetGoalBox, IRowGoalDots* dotHolder,
                       bool rowGoal, bool scoreGoal, IGoalOwner* owner)
    : targetGoal(goalAmount),
      goalText(std::move(text)),
      goalBoxGui(targetGoalBox),
      isRowGoal(rowGoal),
      isScoreGoal(scoreGoal),
      dotsHolder(dotHolder),
      owner_(owner) {
  if (IGoalBox* box = goalBoxGui.get()) box->SetupGoalGui(goalText, targetGoal);
  if (targetGoal == 0) {
    goalIsCompleted = true;
  } else if (!isRowGoal) {
    SetGoalText(true);
  } else {
    // A row is drawn by its dots only.
    if (IGoalBox* box = goalBoxGui.get()) box->SetShown(false);
    TurnOnDots();
  }
}

void NumberGoal::UpdateGoalValue(int amount) {
  // A met goal stops counting and does not register again, so undoing a later word leaves it met;
  // a box is still redrawn.
  if (goalIsCompleted) {
    if (!isRowGoal) SetGoalText(false);
    return;
  }
  previousAmountTowardsGoal = currentAmountTowardsGoal;
  currentAmountTowardsGoal += amount;
  CheckIfComplete();
  if (isRowGoal) {
    SetRowGoalDot(true);
    return;
  }
  SetGoalText(amount < 0 || isScoreGoal);
}

void NumberGoal::CheckIfComplete() {
  if (currentAmountTowardsGoal >= targetGoal) goalIsCompleted = true;
  // Registration happens on every call, whether or not the target was reached.
  UndoList::RegisterToCurrent(this);
}

void NumberGoal::SetGoalText(bool isImmediate) {
  IGoalBox* box = goalBoxGui.get();
  if (targetGoal == 0 || !box || !box->IsShown()) return;
  std::string text;
  int value = 0;
  if (goalIsCompleted || !isScoreGoal) {
    // A met goal shows its target even when the count overshot: target 3 with count 4 reads 3/3.
    value = goalIsCompleted ? targetGoal : currentAmountTowardsGoal;
    text = std::to_string(value) + "/" + std::to_string(targetGoal);
  } else {
    text = "Goal: " + std::to_string(targetGoal);
    value = currentAmountTowardsGoal;
  }
  box->StartUpdate(text, value, isImmediate);
}

std::pair<std::string, int> NumberGoal::GetRemainingAmount() const {
  const int missing = targetGoal - currentAmountTowardsGoal;
  return {"You need just " + std::to_string(missing) + " more for " + goalText + "!", missing};
}

void NumberGoal::Undo() {
  // The owner is told before the count is restored, because the amount is the difference between
  // the two: going from 4 back to 2 passes -2.
  if (owner_ && owner_->TutorialRunning())
    owner_->TutorialNumberGoalUndo(*this, previousAmountTowardsGoal - currentAmountTowardsGoal);
  goalIsCompleted = false;
  currentAmountTowardsGoal = previousAmountTowardsGoal;
  if (IGoalBox* box = goalBoxGui.get()) box->ResetColoredBoxWithUndo();
  if (isRowGoal) {
    SetRowGoalDot(false);
    // The row's count is already restored here, so a total summed over the rows reads the earlier
    // value.
    if (owner_) owner_->UndoRowGoal();
    return;
  }
  SetGoalText(true);
}

void NumberGoal::TurnOnDots() {
  if (IRowGoalDots* dots = dotsHolder.get()) dots->ActivateNumberOfDots(targetGoal);
}

void NumberGoal::SetRowGoalDot(bool status) {
  IRowGoalDots* dots = dotsHolder.get();
  if (!dots) return;
  if (status) {
    dots->ActivateDot();
  } else {
    dots->DeactivateDot();
  }
}

}  // namespace game
