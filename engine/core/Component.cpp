/*
 * Takes a dying component off the engine's pending records; transform() needs an owning object.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() {
  if (Engine::Exists()) Engine::Get().ForgetPending(this);
}

Transform& Component::transform() const { return gameObject_->transform(); }

}  // namespace engine
