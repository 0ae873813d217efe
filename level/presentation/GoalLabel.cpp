#include "level/presentation/GoalLabel.h"

#include <algorithm>

#include "app/services/ResourceHelper.h"
#include "engine/core/GameObject.h"

namespace game {

void GoalLabel::SetupGoalGui(const std::string& header, int maxValue) {
  header_ = header;
  max_ = maxValue;
  value_ = 0;
  // Bound to a goal: the box shows (a row goal hides it again, it draws by its dots).
  gameObject()->SetActive(true);
  Draw();
}

bool GoalLabel::IsShown() const { return gameObject()->activeSelf(); }

void GoalLabel::UpdateGoalGui(const std::string& /*text*/, int value) {
  value_ = value;
  Draw();
}

void GoalLabel::SetGoalName(GoalNames goalName) {
  goalName_ = goalName;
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
  address_ = address;
  if (!icon) return;
  // Drawn when the picture arrives, unless the goal was renamed meanwhile.
  engine::Ref<GoalLabel> self(this);
  ResourceHelper::LoadSpriteData(address, [self, goalName](std::shared_ptr<engine::Sprite> sprite) {
    GoalLabel* label = self.get();
    engine::Image* shown = label ? label->icon.get() : nullptr;
    if (!shown || !sprite || label->goalName_ != goalName) return;
    shown->SetSprite(std::move(sprite));
    shown->SetColor({1, 1, 1, 1});
  });
}

void GoalLabel::SetShown(bool shown) { gameObject()->SetActive(shown); }

void GoalLabel::SetParentShown(bool shown) {
  if (engine::GameObject* area = gameObject()->parent()) area->SetActive(shown);
}

void GoalLabel::Draw() {
  if (engine::Text* name = caption.get()) {
    std::string shown = header_;
    while (!shown.empty() && shown.back() == ':') shown.pop_back();
    name->SetText(shown);
  }
  engine::Text* text = label.get();
  if (!text) return;
  // A row's tag counts its lit dots; a goal box its progress toward the target.
  if (dots_ > 0)
    text->SetText(std::to_string(lit_) + "/" + std::to_string(dots_));
  else
    text->SetText(std::to_string(std::min(value_, max_)) + "/" + std::to_string(max_));
}

}  // namespace game
