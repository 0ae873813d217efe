#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace game {

// The base of press-and-hold detectors: it reports presses, releases and drags.
class UIHoldDetector : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IDragHandler {
 public:
  bool verbose = true;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  bool GetVerbose() const { return verbose; }
  void SetVerbose(bool isVerbose) { verbose = isVerbose; }
};

}  // namespace game
