#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/input/EventHandlers.h"

namespace game {

// The feel of a pressed button: it squeezes a little under the finger and springs back
// when let go (the button's own tint darkens it meanwhile).
class ButtonPress final : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
 public:
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnDisable() override;

  float pressedScale = 0.94f;

 private:
  bool Interactable() const;
  void ScaleTo(float scale, float seconds, int32_t ease);
  int32_t tween_ = 0;
};

}  // namespace game
