/*
 * Connects a behaviour to the engine's lists and its routine scheduler. Calls that may come after
 * the engine has gone test Engine::Exists() first.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Behaviour::~Behaviour() {
  if (Engine::Exists()) {
    Engine::Get().routines().StopAll(this);
    Engine::Get().ForgetBehaviour(this);
  }
}

void Behaviour::SetEnabled(bool value) {
  // Setting the same value again returns here, so the engine hears of real changes only.
  if (enabled_ == value) return;
  enabled_ = value;
  if (Engine::Exists()) Engine::Get().OnBehaviourEnabledChanged(this, value);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  // A refused start warns and returns a default handle; the routine passed in is not run.
  if (!gameObject() || !gameObject()->activeInHierarchy() || !IsAlive()) {
    Debug::LogWarning("Coroutine couldn't be started because the game object '" +
                      (gameObject() ? gameObject()->name : std::string("?")) + "' is inactive!");
    return {};
  }
  return Engine::Get().routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
  if (handle && Engine::Exists()) Engine::Get().routines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
  if (Engine::Exists()) Engine::Get().routines().StopAll(this);
}

namespace {
// The action is taken by value because the coroutine frame must own it across the wait; a
// reference would dangle once Invoke returns.
Routine InvokeRoutine(std::function<void()> action, float seconds) {
  co_await WaitForSeconds{seconds};
  if (action) action();
}
}  // namespace

RoutineHandle Behaviour::Invoke(std::function<void()> action, float seconds) {
  return StartCoroutine(InvokeRoutine(std::move(action), seconds));
}

}  // namespace engine
