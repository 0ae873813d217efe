/*
 * Hands a delayed call to the component's own Invoke, which does the scheduling; with a null
 * component the delegate is dropped unrun and an empty handle comes back.
 */
#include "app/extensions/MonoBehaviourExtensions.h"

#include <utility>

namespace game {

engine::RoutineHandle MonoBehaviourExtensions::Invoke(engine::Behaviour* me,
                                                      std::function<void()> theDelegate, float time) {
  if (!me) return {};
  return me->Invoke(std::move(theDelegate), time);
}

engine::RoutineHandle MonoBehaviourExtensions::UnityInvoke(engine::Behaviour* me,
                                                           std::function<void()> theAction, float time) {
  return Invoke(me, std::move(theAction), time);
}

}  // namespace game
