#pragma once

#include <string>

#include "board/goals/GoalManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace game {

// The small popup that explains a goal when the player taps its box: it hangs at the tapped
// box with the goal's text; the score goal has a description of its own. A tap anywhere (the
// closer covers the screen while either shows) puts both away.
class GoalDescriptionBox final : public engine::Behaviour, public IGoalDescriptionBox {
 public:
  void PopulateText(const std::string& text) override;
  void DisplayBox(engine::Vector3 worldPosition) override;
  void DisplayScoreBox() override;
  void CloseDescription();

  // Set in the scene.
  engine::Ref<engine::GameObject> mainBox;
  engine::Ref<engine::GameObject> goalDescriptionCloser;
  engine::Ref<engine::Text> goalDescriptionText;
  engine::Ref<engine::CanvasGroup> goalDescriptionCanvasGroup;
  engine::Ref<engine::GameObject> boxTransform;
  engine::Ref<engine::VerticalLayoutGroup> boxLayoutGroup;
  engine::Ref<engine::GameObject> parentTransform;
  engine::Ref<engine::VerticalLayoutGroup> parentLayout;
  engine::Ref<engine::CanvasGroup> scoreDescriptionCanvasGroup;
  // The popup's panel is kept this far inside the screen's sides, wherever its box is.
  float screenMargin = 16.f;

 private:
  void AdjustBoxSize();
  void KeepOnScreen();
  static void Show(const engine::Ref<engine::CanvasGroup>& group, bool shown);
};

}  // namespace game
