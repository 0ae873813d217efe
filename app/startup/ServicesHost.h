#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace game {

// The object the app services run their routines on (the notification permission request,
// the review flow): made when first needed and kept across scene loads.
class ServicesHost : public engine::Behaviour {
 public:
  static engine::RoutineHandle Run(engine::Routine routine);
  static engine::Ref<ServicesHost> i;
};

}  // namespace game
