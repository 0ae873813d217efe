#pragma once

#include <string>

#include "board/goals/IGoalBox.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// A goal's box on the HUD: its picture, what it counts ("WORDS") and how far the player is
// ("1/2"); it draws at once. A box is shown while its object is active: the level's goals
// show theirs, and the boxes a level does not need are switched off.
class GoalLabel final : public engine::Behaviour, public IGoalBox, public IRowGoalDots {
 public:
  void SetupGoalGui(const std::string& header, int maxValue) override;
  void StartUpdate(const std::string& text, int value, bool /*isImmediate*/) override {
    UpdateGoalGui(text, value);
  }
  void UpdateGoalGui(const std::string& text, int value) override;
  void ResetColoredBoxWithUndo() override {}
  bool IsShown() const override;
  void SetShown(bool shown) override;
  // A row's count box: its parent is the row's whole goal area.
  void SetParentShown(bool shown) override;
  void SetGoalName(GoalNames goalName) override;
  void SetLeftToRightOrder(int /*order*/) override {}
  void MarkOnUpdate() override {}
  bool IsMarkedForDelayedUpdate() const override { return false; }
  float GoalMaxValue() const override { return static_cast<float>(max_); }
  std::string GoalSpriteAddress() const override { return address_; }

  void ActivateNumberOfDots(int dotsCount) override {
    dots_ = dotsCount;
    lit_ = 0;
    Draw();
  }
  void ActivateDot() override {
    ++lit_;
    Draw();
  }
  void DeactivateDot() override {
    if (lit_ > 0) --lit_;
    Draw();
  }

  engine::Ref<engine::Text> label;
  // The goal's name over the count, where the scene has one.
  engine::Ref<engine::Text> caption;
  // The goal's picture beside the text, where the scene has one.
  engine::Ref<engine::Image> icon;

 private:
  void Draw();
  std::string header_;
  int max_ = 0;
  int value_ = 0;
  std::string address_;
  GoalNames goalName_ = SCORE;
  int dots_ = 0;
  int lit_ = 0;
};

}  // namespace game
