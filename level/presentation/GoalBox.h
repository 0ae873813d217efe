#pragma once

#include <cstdint>
#include <string>

#include "board/goals/GoalHelper.h"
#include "board/goals/IGoalBox.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "level/presentation/AnimatedGoalBox.h"

namespace game {

// One goal on the HUD: its picture, a progress bar, the count ("3/5") and a check mark once the
// goal is met. The boxes one word moves wait for each other, then fill from the left, 0.3 s
// apart; the animated look, when the box has one, plays each step and the goal's completion.
class GoalBox final : public engine::Behaviour, public IGoalBox {
 public:
  void Awake() override;
  void OnDestroy() override;

  void SetupGoalGui(const std::string& goalName, int maxAmount) override;
  void StartUpdate(const std::string& goalText, int currentValue, bool isImmediate) override;
  void UpdateGoalGui(const std::string& goalText, int currentValue) override;
  void AnimateGoal(bool isDone);
  void ResetColoredBoxWithUndo() override;
  void TurnOffGui() { gameObject()->SetActive(false); }
  std::shared_ptr<engine::Sprite> GetGoalSprite() const;
  float GetSliderGoalTotal() const;
  GoalHelper* GetGoalHelper() const { return goalHelper.get(); }
  bool IsAnimatedGoal() const { return static_cast<bool>(animatedGoalBox); }
  bool isGoalPreviouslyDone() const;

  bool IsShown() const override;
  void SetShown(bool shown) override { gameObject()->SetActive(shown); }
  void SetGoalName(GoalNames goalName) override;
  void SetLeftToRightOrder(int order) override;
  void MarkOnUpdate() override;
  bool IsMarkedForDelayedUpdate() const override { return isMarkedForDelayedUpdate; }
  float GoalMaxValue() const override { return GetSliderGoalTotal(); }
  std::string GoalSpriteAddress() const override { return address_; }

  // Set in the scene; any of them may be missing.
  engine::Ref<engine::Text> goalTextValue;
  engine::Ref<engine::Slider> goalSlider;
  engine::Ref<engine::Image> goalImage;
  engine::Ref<engine::Image> goalBgImage;
  engine::Color goalBgEmptyImageColor{1, 1, 1, 1};
  engine::Color goalBgImageColor{0.49019608f, 0.75686276f, 0.4392157f, 1};
  float scaleAmount = 1.5f;
  engine::Ref<engine::GameObject> checkMark;
  // The goal's name over the count, where the scene has one.
  engine::Ref<engine::Text> caption;
  // Found on the box's own object.
  engine::Ref<GoalHelper> goalHelper;
  engine::Ref<AnimatedGoalBox> animatedGoalBox;

  int32_t animationId = 0;
  float animationDelay = 0.f;
  engine::UIEvent<> OnUpdateGuiEvent;
  bool isMarkedForDelayedUpdate = false;

 private:
  engine::Routine UpdateRoutine(std::string goalText, int currentValue, bool isImmediate);
  void FillStarted(const std::string& goalText, int currentValue);
  void FillEnded();
  std::string address_;
  std::string header_;
  // The box waits for a release or fills: the shared order is its business too.
  bool inFill_ = false;
};

}  // namespace game
