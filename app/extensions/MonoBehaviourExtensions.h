#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

namespace game {

// Delayed calls that belong to a component: they wait game time and never happen when the
// component's object is deactivated or destroyed first.
struct MonoBehaviourExtensions {
  static engine::RoutineHandle Invoke(engine::Behaviour* me, std::function<void()> theDelegate, float time);
  static engine::RoutineHandle UnityInvoke(engine::Behaviour* me, std::function<void()> theAction,
                                           float time);
};

}  // namespace game
