/*
 * Stops a coroutine and empties the caller's handle even when the owner is null, so a repeated
 * call does nothing.
 */
#include "tween/components/MonobehaviourExtensions.h"

namespace game {

void MonobehaviourExtensions::EnsureCoroutineStopped(engine::Behaviour* value,
                                                     engine::RoutineHandle& routine) {
  if (!routine) return;
  if (value) value->StopCoroutine(routine);
  routine = {};
}

}  // namespace game
