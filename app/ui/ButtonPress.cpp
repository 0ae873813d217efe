/*
 * Shrinks a button while it is pressed and springs it back on release, with one scale tween at a
 * time.
 */
#include "app/ui/ButtonPress.h"

#include "engine/core/GameObject.h"
#include "engine/tweening/Ease.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Selectable.h"

namespace game {

bool ButtonPress::Interactable() const {
  const auto* button = gameObject()->GetComponent<engine::Selectable>();
  // An object without a Selectable counts as pressable.
  return !button || button->IsInteractable();
}

void ButtonPress::ScaleTo(float scale, float seconds, int32_t ease) {
  // The running tween is cancelled first, or a quick release would leave two tweens fighting over
  // the scale.
  engine::Tweens::Cancel(tween_);
  tween_ = engine::Tweens::Scale(gameObject(), {scale, scale, 1}, seconds).SetEase(ease).id();
}

void ButtonPress::OnPointerDown(engine::PointerEventData&) {
  if (Interactable()) ScaleTo(pressedScale, 0.06f, engine::Ease::OutQuad);
}

// Not gated by Interactable, so a button disabled during the press still returns to full size.
void ButtonPress::OnPointerUp(engine::PointerEventData&) { ScaleTo(1.f, 0.16f, engine::Ease::OutBack); }

void ButtonPress::OnDisable() {
  // A button hidden while pressed comes back at its size.
  engine::Tweens::Cancel(tween_);
  transform().SetLocalScale({1, 1, 1});
}

}  // namespace game
