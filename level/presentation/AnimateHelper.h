#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

// A pulse of its object's scale, out to a size and back.
class AnimateHelper final : public engine::Behaviour {
 public:
  // pulseCount pulses (0: without end) of pulseSpeed seconds each way; the tween's id, to
  // cancel it with.
  int32_t PulseObject(int pulseCount, engine::Vector3 pulseTo, float pulseSpeed);
};

}  // namespace game
