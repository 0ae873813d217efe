/*
 * Advances the z angle by speed times frame time, so -200 completes a turn in 1.8 seconds.
 */
#include "tween/ui/Spinner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Spinner::Update() {
  if (engine::Transform* t = rectComponent.get())
    t->SetLocalEulerZ(t->localEulerZ() + rotateSpeed * engine::Time::deltaTime);
}

}  // namespace game
