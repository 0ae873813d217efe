#pragma once

#include <vector>

#include "board/GoalNames.h"
#include "board/IGoalBox.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

// The tag every goal box carries: its kind and its place from the left.
class GoalHelper : public engine::Behaviour {
public:
    void SetGoalName(GoalNames name) { goalName = name; }
    GoalNames GetGoalName() const { return goalName; }
    void SetLeftToRightOrder(int order) { leftToRightOrder = order; }
    int GetLeftToRightOrder() const { return leftToRightOrder; }
    // The player tapped the box.
    void DisplayGoal();

    GoalNames goalName = SCORE;
    int leftToRightOrder = -1;
};

// The progress dots beside a board row; each dot's first child is its lit mark.
class RowGoalDotsHolder : public engine::Behaviour, public IRowGoalDots {
public:
    void ActivateNumberOfDots(int dotsCount) override;
    void ActivateDot() override;
    void DeactivateDot() override;

    std::vector<engine::GameObject*> dots;
    int nextDotToActivate = 0;

private:
    engine::GameObject* LitMark(int dot) const;
    engine::Routine Scale(engine::GameObject* mark, float from, float to, bool hideAtEnd);
};

} // namespace game
