/*
 * Runs a callback once after a delay, as a coroutine on the given behaviour. With a null behaviour
 * nothing is started and the handle is empty.
 */
#include "app/MonoBehaviourExtensions.h"

#include <utility>

namespace game {

namespace {
// The function is taken by value so that the coroutine owns it while suspended; a reference could
// outlive the caller's object.
engine::Routine CallAfter(std::function<void()> action, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (action) action();
}
}  // namespace

engine::RoutineHandle MonoBehaviourExtensions::Invoke(engine::Behaviour* me, std::function<void()> theDelegate, float time) {
  if (!me) return {};
  return me->StartCoroutine(CallAfter(std::move(theDelegate), time));
}

engine::RoutineHandle MonoBehaviourExtensions::UnityInvoke(engine::Behaviour* me, std::function<void()> theAction, float time) {
  return Invoke(me, std::move(theAction), time);
}

}  // namespace game
