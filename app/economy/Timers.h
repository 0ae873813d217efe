#pragma once
#include <functional>

#include "engine/routines/Routine.h"

namespace game {

struct Timers {
  // Moves a number from startNum to endNum over duration seconds of game time, one step per
  // frame; the callback gets startNum at once and endNum last.
  static engine::Routine LerpOverTime(float startNum, float endNum, float duration,
                                      std::function<void(float)> callback);
};

}  // namespace game
