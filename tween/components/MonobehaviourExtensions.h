#pragma once
#include "engine/core/Behaviour.h"

namespace game {

struct MonobehaviourExtensions {
  // Stops the routine on its owner and clears the handle; an empty handle is left alone.
  static void EnsureCoroutineStopped(engine::Behaviour* value, engine::RoutineHandle& routine);
};

}  // namespace game
