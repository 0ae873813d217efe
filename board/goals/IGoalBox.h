#pragma once

#include <string>

#include "board/goals/GoalNames.h"

namespace game {

// What the goals ask of the box that draws them (the goal box and its helper tag). The goals keep
// it by a SceneTarget, which reads null once the box has gone.
class IGoalBox {
 public:
  virtual ~IGoalBox() = default;
  virtual void SetupGoalGui(const std::string& header, int maxValue) = 0;
  // The box's update routine: waits for the word's other boxes unless immediate.
  virtual void StartUpdate(const std::string& text, int value, bool isImmediate) = 0;
  // Draws at once, without the wait.
  virtual void UpdateGoalGui(const std::string& text, int value) = 0;
  virtual void ResetColoredBoxWithUndo() = 0;
  virtual bool IsShown() const = 0;
  virtual void SetShown(bool shown) = 0;
  // The row's goal area (the box's parent object).
  virtual void SetParentShown(bool /*shown*/) {}
  virtual void SetGoalName(GoalNames goalName) = 0;
  virtual void SetLeftToRightOrder(int order) = 0;
  // Drops the box's update listeners and has its next update mark it for the word's release.
  virtual void MarkOnUpdate() = 0;
  virtual bool IsMarkedForDelayedUpdate() const = 0;
  // For the level-complete dialog: the goal's picture and the slider's maximum.
  virtual std::string GoalSpriteAddress() const { return {}; }
  virtual float GoalMaxValue() const { return 0.f; }
};

// The progress dots beside a board row (kept by handle, as the goal box).
class IRowGoalDots {
 public:
  virtual ~IRowGoalDots() = default;
  virtual void ActivateNumberOfDots(int dotsCount) = 0;
  virtual void ActivateDot() = 0;
  virtual void DeactivateDot() = 0;
};

}  // namespace game
