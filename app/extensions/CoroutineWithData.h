#pragma once

#include <any>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

namespace game {

// Runs a routine on a scene component and keeps the last value it produced, so a caller can
// wait for the routine and then read its answer (a level download answers "success" or
// "failed"). The routine dies with its owner, and then produces nothing more.
class CoroutineWithData {
 public:
  CoroutineWithData(engine::Behaviour* owner, engine::Routine target);

  // The running routine: wait on it, then read the result.
  const engine::RoutineHandle& Coroutine() const { return coroutine_; }
  // The last value produced; empty before the first.
  const std::any& result() const { return coroutine_.result(); }
  // The last value as text; empty when there is none or it is no text.
  std::string ResultText() const { return coroutine_.resultAs<std::string>(); }

 private:
  engine::RoutineHandle coroutine_;
};

}  // namespace game
