/*
 * Defines how goals are counted, shown and undone. Callers feed UpdateGoalValue, which changes the
 * count, tests completion and redraws; Undo puts the previous count back and reports to the owner.
 * The box, dots and owner are raw pointers that a goal uses but never deletes, so they must
 * outlive it.
 */
#pragma once

#include <string>
#include <utility>

#include "board/IGoalBox.h"
#include "board/IUndo.h"

namespace game {

// Declared ahead because IGoalOwner takes a NumberGoal reference before the class is defined.
class NumberGoal;

// Who a goal reports to when it is undone (the goal manager).
class IGoalOwner {
public:
    virtual ~IGoalOwner() = default;
    virtual bool TutorialRunning() const = 0;
    // The amount is the previous count minus the current one, so undoing progress gives a negative
    // number.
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

class NumberGoal final : public Goal, public IUndo {
public:
    // Box, dots and owner may each be null; the matching display or report is then skipped.
    NumberGoal(int goalAmount, std::string text, IGoalBox* targetGoalBox, IRowGoalDots* dotHolder, bool isRowGoal,
               bool isScoreGoal, IGoalOwner* owner = nullptr);

    void UpdateGoalValue(int amount) override;
    void CheckIfComplete() override;
    bool GetGoalStatus() const override { return goalIsCompleted; }
    void SetGoalText(bool isImmediate) override;
    std::pair<std::string, int> GetRemainingAmount() const override;
    // The count so far, not the target.
    int GetGoalAmount() const override { return currentAmountTowardsGoal; }
    IGoalBox* GetGoalBox() const override { return goalBoxGui; }
    void Undo() override;

    void TurnOnDots();
    void SetRowGoalDot(bool status);

    int targetGoal = 0;
    int currentAmountTowardsGoal = 0;
    // The count before the latest update, which is the one step Undo can go back.
    int previousAmountTowardsGoal = 0;
    bool goalIsCompleted = false;
    std::string goalText;
    IGoalBox* goalBoxGui = nullptr;
    bool isRowGoal = false;
    bool isScoreGoal = false;
    IRowGoalDots* dotsHolder = nullptr;

private:
    IGoalOwner* owner_ = nullptr;
};

} // namespace game
