#include "level/GoalLabel.h"

#include "engine/core/GameObject.h"

namespace game {

void GoalLabel::SetupGoalGui(const std::string& header, int maxValue) {
    header_ = header;
    max_ = maxValue;
    value_ = 0;
    Draw();
}

void GoalLabel::UpdateGoalGui(const std::string& /*text*/, int value) {
    value_ = value;
    Draw();
}

void GoalLabel::SetShown(bool shown) {
    shown_ = shown;
    gameObject()->SetActive(shown);
}

void GoalLabel::Draw() {
    if (engine::Text* text = label.get()) text->SetText(header_ + " " + std::to_string(value_) + "/" + std::to_string(max_));
}

} // namespace game
