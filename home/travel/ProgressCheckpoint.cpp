/*
 * Shows, hides, colours and places the parts of one travel bar mark, and skips a part that is not
 * there.
 */
#include "home/travel/ProgressCheckpoint.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"

namespace game {

void ProgressCheckpoint::SetGraphicEnabled(bool on) {
  if (Graphic) Graphic->gameObject()->SetActive(on);
}

void ProgressCheckpoint::SetGraphicColor(engine::Color color) {
  if (Graphic) Graphic->SetColor(color);
}

void ProgressCheckpoint::SetBackgroundColor(engine::Color color) {
  if (auto* own = gameObject()->GetComponent<engine::Image>()) own->SetColor(color);
}

void ProgressCheckpoint::SetAsDoubleWide() {
  engine::Image* graphic = Graphic.get();
  if (!graphic) return;
  engine::GameObject* parent = graphic->gameObject()->parent();
  auto* group = parent ? parent->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
  if (!group) return;
  // A running layout group would place the graphic again, so it is switched off before the
  // anchors, position and size are set by hand.
  group->SetEnabled(false);
  engine::Transform& t = graphic->transform();
  t.SetAnchors({0, 0.5f}, {0, 0.5f});
  t.SetAnchoredPosition({0, 0});
  t.SetSizeDelta({23, 37.5f});
}

}  // namespace game
