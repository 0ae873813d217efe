/*
 * Shows one level goal as a header with a running count, beside a picture chosen by the kind of
 * goal. Set-up and update store their numbers and redraw the text from them, while the picture
 * comes through a load whose callback checks the label again before drawing.
 */
#include "level/GoalLabel.h"

#include "app/ResourceHelper.h"
#include "engine/core/GameObject.h"

namespace game {

void GoalLabel::SetupGoalGui(const std::string& header, int maxValue) {
  header_ = header;
  max_ = maxValue;
  // Progress restarts with each set-up: header "Words" and a maximum of 5 draw "Words 0/5".
  value_ = 0;
  Draw();
}

// The passed text is ignored, so the header from SetupGoalGui stays.
void GoalLabel::UpdateGoalGui(const std::string& /*text*/, int value) {
  value_ = value;
  Draw();
}

void GoalLabel::SetGoalName(GoalNames goalName) {
  goalName_ = goalName;
  engine::Image* picture = icon.get();
  if (!picture) return;
  // A goal without a case below keeps this picture.
  const char* address = "Goal";
  switch (goalName) {
    case SCORE:
      address = "SCOREGoal";
      break;
    case WORD3:
      address = "3CARDGoal";
      break;
    case WORD4:
      address = "4CARDGoal";
      break;
    case WORD5:
      address = "5CARDGoal";
      break;
    case WORD6:
      address = "6CARDGoal";
      break;
    case WORDS:
      address = "WORDSGoal";
      break;
    case STREAK:
      address = "STREAKGoal";
      break;
    case ROWWORDS:
      address = "STARSGoal";
      break;
    case FULL:
      address = "VORNAGoal";
      break;
  }
  // Drawn when the picture arrives, unless the goal was renamed meanwhile.
  engine::Ref<GoalLabel> self(this);
  ResourceHelper::LoadSpriteData(address, [self, goalName](std::shared_ptr<engine::Sprite> sprite) {
    // The label or its icon may be gone by now, so both are looked up afresh.
    GoalLabel* label = self.get();
    engine::Image* shown = label ? label->icon.get() : nullptr;
    if (!shown || label->goalName_ != goalName) return;
    shown->SetSprite(std::move(sprite));
    shown->SetColor({1, 1, 1, 1});
  });
}

void GoalLabel::SetShown(bool shown) {
  shown_ = shown;
  gameObject()->SetActive(shown);
}

void GoalLabel::Draw() {
  if (engine::Text* text = label.get())
    text->SetText(header_ + " " + std::to_string(value_) + "/" + std::to_string(max_));
}

}  // namespace game
