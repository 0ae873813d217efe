#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Something the player can press: interactable on its own and through its canvas groups,
// tinting its target graphic as it is pressed or disabled.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  // Own flag and every canvas group above (up to one that ignores its parents).
  bool IsInteractable() const;
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1}, pressedColor{0.78f, 0.78f, 0.78f, 1},
      disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect() override {}
  void OnDeselect() override {}
  void Awake() override;
  void LateUpdate() override;

 protected:
  bool pressed_ = false, inside_ = false;

 private:
  bool interactable_ = true;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
};

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  bool isOn() const { return isOn_; }
  void SetIsOn(bool v);
  void SetIsOnWithoutNotify(bool v);
  Ref<Graphic> graphic;  // the check mark, shown while on
  UIEvent<bool> onValueChanged;
  void OnPointerClick(PointerEventData& e) override;
  void Start() override { ShowMark(); }

 private:
  void ShowMark();
  bool isOn_ = true;
};

class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue, maxValue, v)); }
  Ref<GameObject> fillRect;    // its anchor max x follows the value
  Ref<GameObject> handleRect;  // its anchors sit at the value
  UIEvent<float> onValueChanged;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void LateUpdate() override;

 private:
  void Set(float v, bool notify);
  void FromPointer(Vector2 screen);
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace engine
