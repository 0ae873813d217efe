/*
 * Turns pointer events into presses, clicks, switches and slider values. Events only set flags or
 * values; tints are worked out in LateUpdate, so a change of interactability shows without any
 * event. Toggle and Slider pass each change through one setter that updates the visuals before it
 * notifies listeners.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Walks from this object up to the root. One enabled group that is not interactable is enough to
// refuse; ignoreParentGroups ends the walk only after all groups on the same object were asked.
bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  for (GameObject* g = gameObject(); g; g = g->parent()) {
    bool stop = false;
    for (auto* cg : g->GetComponents<CanvasGroup>()) {
      if (!cg->enabled()) continue;
      if (!cg->interactable) return false;
      stop = stop || cg->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // Disabled wins over pressed, and a press shows only while the pointer is still inside.
  if (!IsInteractable())
    g->tint = disabledColor;
  else if (pressed_ && inside_)
    g->tint = pressedColor;
  else
    g->tint = normalColor;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  if (UISystem* ui = UISystem::Current()) ui->SetSelected(gameObject());
}
// Clears without asking IsInteractable, so a control disabled in mid-press does not stay pressed.
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { inside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { inside_ = false; }

void Button::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Toggle::SetIsOn(bool v) {
  // Listeners hear real changes only, so a handler that sets the same value again does not loop.
  if (v == isOn_) return;
  isOn_ = v;
  ShowMark();
  onValueChanged.Invoke(v);
}
void Toggle::SetIsOnWithoutNotify(bool v) {
  isOn_ = v;
  ShowMark();
}
void Toggle::ShowMark() {
  if (Graphic* g = graphic.get()) g->displayAlpha = isOn_ ? 1.f : 0.f;
}
void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

float Slider::normalizedValue() const {
  // Equal bounds would leave nothing to divide by, so they read as 0.
  return maxValue == minValue ? 0.f : Mathf::InverseLerp(minValue, maxValue, value_);
}
void Slider::Set(float v, bool notify) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  // The visuals are refreshed even for an equal value, because the bounds may have moved under it.
  if (v == value_) return UpdateVisuals();
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::LateUpdate() {
  Selectable::LateUpdate();
  // Bounds may change after the value was set.
  if (value_ < std::min(minValue, maxValue) || value_ > std::max(minValue, maxValue)) Set(value_, true);
  UpdateVisuals();
}
void Slider::UpdateVisuals() {
  float n = normalizedValue();
  if (GameObject* f = fillRect.get()) {
    f->transform().SetAnchorMin({0, f->transform().anchorMin().y});
    f->transform().SetAnchorMax({n, f->transform().anchorMax().y});
  }
  if (GameObject* h = handleRect.get()) {
    h->transform().SetAnchorMin({n, h->transform().anchorMin().y});
    h->transform().SetAnchorMax({n, h->transform().anchorMax().y});
  }
}
void Slider::FromPointer(Vector2 screen) {
  // The fill's own width changes with the value, so the pointer is measured against its parent.
  Transform& area = fillRect ? *fillRect->transform().parent() : transform();
  Vector2 local;
  RectTransformUtility::ScreenPointToLocalPointInRectangle(area, screen, local);
  Rect r = area.rect();
  if (r.width <= 0) return;
  // With xMin -100, width 200 and local x 50 this gives 0.75, or 7.5 on a 0..10 slider. Set clamps
  // a pointer beyond the ends.
  SetNormalizedValue((local.x - r.xMin()) / r.width);
}
void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FromPointer(e.position);
}
void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) FromPointer(e.position);
}

}  // namespace engine
