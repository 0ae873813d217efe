#pragma once
#include "engine/core/Behaviour.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace game {

// Fires its event when the object is tapped tapCount times in quick succession (the first tap
// only starts the count, so 1 and 2 both need two taps).
class MultiTap : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  int tapCount = 0;
  engine::UIEvent<> tapEvent;
  int currentTapCount = 0;
  float timeBetweenTaps = 0.5f;
  float currentTapTime = 0;  // seconds since the scene loaded

  void ExecuteEvent();
  void OnPointerDown(engine::PointerEventData& e) override;
};

}  // namespace game
