#include "level/dialogs/GoalDescriptionBox.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace game {

void GoalDescriptionBox::Show(const engine::Ref<engine::CanvasGroup>& group, bool shown) {
  if (engine::CanvasGroup* g = group.get()) {
    g->alpha = shown ? 1.f : 0.f;
    // A faded popup lets the taps through to the board under it.
    g->blocksRaycasts = shown;
  }
}

void GoalDescriptionBox::PopulateText(const std::string& text) {
  if (engine::Text* label = goalDescriptionText.get()) label->SetText(text);
  AdjustBoxSize();
}

void GoalDescriptionBox::AdjustBoxSize() {
  // The text's new height reaches the panel around it (its own layout, both axes), then the
  // hanger that holds the panel.
  if (boxLayoutGroup)
    if (engine::GameObject* box = boxTransform.get())
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(box->transform());
  if (parentLayout)
    if (engine::GameObject* parent = parentTransform.get())
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(parent->transform());
}

void GoalDescriptionBox::DisplayBox(engine::Vector3 worldPosition) {
  if (engine::GameObject* closer = goalDescriptionCloser.get()) closer->SetActive(true);
  if (engine::GameObject* box = mainBox.get()) box->transform().SetPosition(worldPosition);
  KeepOnScreen();
  Show(goalDescriptionCanvasGroup, true);
}

void GoalDescriptionBox::KeepOnScreen() {
  // The point stays on the tapped box; only the panel slides in from a screen edge.
  engine::GameObject* box = mainBox.get();
  engine::GameObject* hanger = parentTransform.get();
  if (!box || !hanger || !box->parent()) return;
  const float half = box->parent()->transform().rect().width / 2;
  const float width = hanger->transform().rect().width;
  const float at = box->transform().anchoredPosition().x;
  const float room = std::max(0.f, half - screenMargin - width / 2);
  const float x = std::clamp(at, -room, room) - at;
  hanger->transform().SetAnchoredPosition({x, hanger->transform().anchoredPosition().y});
}

void GoalDescriptionBox::DisplayScoreBox() {
  if (engine::GameObject* closer = goalDescriptionCloser.get()) closer->SetActive(true);
  Show(scoreDescriptionCanvasGroup, true);
}

void GoalDescriptionBox::CloseDescription() {
  Show(goalDescriptionCanvasGroup, false);
  Show(scoreDescriptionCanvasGroup, false);
  if (engine::GameObject* closer = goalDescriptionCloser.get()) closer->SetActive(false);
}

}  // namespace game
