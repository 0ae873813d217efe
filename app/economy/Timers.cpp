#include "app/economy/Timers.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"

namespace game {

engine::Routine Timers::LerpOverTime(float startNum, float endNum, float duration,
                                     std::function<void(float)> callback) {
  float t = 0;
  if (callback) callback(startNum);
  co_await engine::NextFrame{};
  for (;;) {
    // A duration of zero or less finishes at the first step instead of dividing by it.
    t = duration > 0 ? t + engine::Time::deltaTime / duration : 1.f;
    if (t >= 1) {
      if (callback) callback(endNum);
      co_return;
    }
    float clamped = std::clamp(t, 0.f, 1.f);
    if (callback) callback(startNum + clamped * (endNum - startNum));
    co_await engine::NextFrame{};
  }
}

}  // namespace game
