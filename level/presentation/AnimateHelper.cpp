#include "level/presentation/AnimateHelper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tweening/Ease.h"
#include "engine/tweening/Tweens.h"

namespace game {

int32_t AnimateHelper::PulseObject(int pulseCount, engine::Vector3 pulseTo, float pulseSpeed) {
  // A pulse is two passes, out and back; no count at all runs without end.
  constexpr int kMostPulses = 1 << 20;
  const int passes = pulseCount <= 0 ? -1 : 2 * std::min(pulseCount, kMostPulses);
  engine::TweenHandle pulse = engine::Tweens::Scale(gameObject(), pulseTo, pulseSpeed);
  pulse.SetLoopMode(engine::Ease::LoopPingPong).SetRepeatCount(passes);
  return pulse.id();
}

}  // namespace game
