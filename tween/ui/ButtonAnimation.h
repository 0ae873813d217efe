#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/input/EventHandlers.h"

namespace game {

// Press feedback: the button sinks by its offsets while held and rises back on release, with a
// click sound on press.
class ButtonAnimation : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
 public:
  // The shortest press or release: the formulas give none at a resting height of 0 or below, or
  // from 10 up.
  static constexpr float kMinMoveSeconds = 0.02f;

  engine::Vector3 startPos{};
  int32_t animationNum = 0;
  float xOffset = 0;
  float yOffset = -5;
  bool animateOn = false;
  bool soundOn = true;

  void ToggleAnimation(bool on) { animateOn = on; }
  void ToggleSound(bool on) { soundOn = on; }
  // Seconds of the press and of the release from the current local height.
  static float PressSeconds(float localY);
  static float ReleaseSeconds(float localY);

  void Awake() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 private:
  void MoveTo(engine::Vector3 to, float seconds);
};

}  // namespace game
