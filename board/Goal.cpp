/*
 * Counts progress towards level goals and shows it. A NumberGoal adds an amount, checks its
 * target, registers itself for undo and redraws its text or its dots. A RowGoal owns one
 * NumberGoal per row and works out its total and completion from them, so the rows must be updated
 * or undone before the RowGoal is refreshed.
 */
#include "board/Goal.h"

#include "board/RowGoal.h"
#include "board/UndoList.h"

namespace game {

NumberGoal::NumberGoal(int goalAmount, std::string text, IGoalBox* targetGoalBox, IRowGoalDots* dotHolder, bool rowGoal,
                       bool scoreGoal, IGoalOwner* owner)
    : targetGoal(goalAmount), goalText(std::move(text)), goalBoxGui(targetGoalBox), isRowGoal(rowGoal),
      isScoreGoal(scoreGoal), dotsHolder(dotHolder), owner_(owner) {
    // Reads the goalText member because the text parameter has already been moved from.
    if (goalBoxGui) goalBoxGui->SetupGoalGui(goalText, targetGoal);
    // A target of 0 is met from the start, so it gets neither progress text nor dots.
    if (targetGoal == 0) {
        goalIsCompleted = true;
    } else if (!isRowGoal) {
        SetGoalText(true);
    } else {
        // A row is drawn by its dots only.
        if (goalBoxGui) goalBoxGui->SetShown(false);
        TurnOnDots();
    }
}

// Once the goal is met its count is frozen: later amounts are not added and nothing is registered
// for undo.
void NumberGoal::UpdateGoalValue(int amount) {
    if (goalIsCompleted) {
        if (!isRowGoal) SetGoalText(false);
        return;
    }
    // Undo goes back one step only, to the count before the latest update.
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
    // Registers whether or not the target was reached, so partial progress can be undone too.
    UndoList::RegisterToCurrent(this);
}

// With a target of 5, a count of 3 shows "3/5", and a count of 7 shows "5/5" because a met goal
// shows its target. An unmet score goal shows "Goal: 5" and passes its count as the value.
void NumberGoal::SetGoalText(bool isImmediate) {
    if (targetGoal == 0 || !goalBoxGui || !goalBoxGui->IsShown()) return;
    std::string text;
    int value = 0;
    if (goalIsCompleted || !isScoreGoal) {
        value = goalIsCompleted ? targetGoal : currentAmountTowardsGoal;
        text = std::to_string(value) + "/" + std::to_string(targetGoal);
    } else {
        text = "Goal: " + std::to_string(targetGoal);
        value = currentAmountTowardsGoal;
    }
    goalBoxGui->StartUpdate(text, value, isImmediate);
}

std::pair<std::string, int> NumberGoal::GetRemainingAmount() const {
    const int missing = targetGoal - currentAmountTowardsGoal;
    return {"You need just " + std::to_string(missing) + " more for " + goalText + "!", missing};
}

void NumberGoal::Undo() {
    // Must run before the count is restored: going back from 5 to 2 reports -3, while afterwards
    // the difference would be 0.
    if (owner_ && owner_->TutorialRunning()) owner_->TutorialNumberGoalUndo(*this, previousAmountTowardsGoal - currentAmountTowardsGoal);
    // The flag can be cleared outright, since UpdateGoalValue does not register a goal that was
    // met before the update.
    goalIsCompleted = false;
    currentAmountTowardsGoal = previousAmountTowardsGoal;
    if (goalBoxGui) goalBoxGui->ResetColoredBoxWithUndo();
    if (isRowGoal) {
        SetRowGoalDot(false);
        // Called after the row's own count is restored, so a total taken from the rows at this
        // point no longer holds the undone words.
        if (owner_) owner_->UndoRowGoal();
        return;
    }
    SetGoalText(true);
}

void NumberGoal::TurnOnDots() {
    if (dotsHolder) dotsHolder->ActivateNumberOfDots(targetGoal);
}

void NumberGoal::SetRowGoalDot(bool status) {
    if (!dotsHolder) return;
    if (status) {
        dotsHolder->ActivateDot();
    } else {
        dotsHolder->DeactivateDot();
    }
}

RowGoal::RowGoal(int numOfRowsAvailable, const std::array<int, kBoardRows>& wordsPerRowTargets,
                 const std::array<IGoalBox*, kBoardRows>& goalBoxes, const std::array<IRowGoalDots*, kBoardRows>& rowGoalDots,
                 IGoalBox* top, const std::string& headerText, IGoalOwner* owner)
    : topGoalBox(top) {
    // Clamped to 0..kBoardRows because the count indexes three arrays of that size.
    const int rows = numOfRowsAvailable < 0 ? 0 : (numOfRowsAvailable > kBoardRows ? kBoardRows : numOfRowsAvailable);
    for (int i = 0; i < rows; ++i) {
        // A negative target from level data would never count as met; it means no words.
        const int target = wordsPerRowTargets[static_cast<std::size_t>(i)] < 0 ? 0 : wordsPerRowTargets[static_cast<std::size_t>(i)];
        wordsPerRowGoal.push_back(std::make_unique<NumberGoal>(target, "", goalBoxes[static_cast<std::size_t>(i)],
                                                               rowGoalDots[static_cast<std::size_t>(i)], true, false, owner));
        // Targets of 3, -1 and 2 make rows of 3, 0 and 2 and add 5 to wordsPerRow.
        if (target > 0) wordsPerRow += target;
    }
    if (topGoalBox) {
        topGoalBox->SetupGoalGui(headerText, wordsPerRow);
        topGoalBox->SetGoalName(ROWWORDS);
        topGoalBox->UpdateGoalGui("0/" + std::to_string(wordsPerRow), 0);
    }
}

int RowGoal::GetTotalCompleted() const {
    int total = 0;
    for (const auto& goal : wordsPerRowGoal) total += goal->GetGoalAmount();
    return total;
}

// Rows with a target of 0 count as met, and with no rows at all the answer is true.
bool RowGoal::isAllNumGoalsCompleted() const {
    for (const auto& goal : wordsPerRowGoal) {
        if (!goal->GetGoalStatus()) return false;
    }
    return true;
}

void RowGoal::SetIfComplete() {
    // Completion sticks: a finished goal is not checked again until UndoCompleteStatus clears it.
    if (!isCompleted) isCompleted = isAllNumGoalsCompleted();
}

void RowGoal::UpdateGoalStatusAndGUI(int) {
    const int total = GetTotalCompleted();
    SetIfComplete();
    if (!topGoalBox || !topGoalBox->IsShown()) return;
    if (isCompleted) {
        // Once complete, the total stands on both sides of the slash. Before that, 2 words of 5
        // show "2/5".
        topGoalBox->StartUpdate(std::to_string(total) + "/" + std::to_string(total), total, false);
    } else {
        topGoalBox->StartUpdate(std::to_string(total) + "/" + std::to_string(wordsPerRow), total, total < 1);
    }
}

int RowGoal::GetRemaingAmountNumber() const {
    int missing = 0;
    // With targets 3 and 2 and counts 1 and 2, the rows add 2 and 0, so 2 words are missing.
    for (const auto& goal : wordsPerRowGoal) missing += goal->GetRemainingAmount().second;
    return missing;
}

std::string RowGoal::GetRemainingAmount() const {
    return "You need " + std::to_string(GetRemaingAmountNumber()) + " words on the rows";
}

// The total is read from the rows, so their own Undo has to run first or the box would show the
// old count.
void RowGoal::UndoCompleteStatus() {
    const int total = GetTotalCompleted();
    if (topGoalBox) {
        topGoalBox->UpdateGoalGui(std::to_string(total) + "/" + std::to_string(wordsPerRow), total);
        topGoalBox->ResetColoredBoxWithUndo();
    }
    isCompleted = false;
}

} // namespace game
