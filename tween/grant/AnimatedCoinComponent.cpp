/*
 * Turns a coin's picture upright by zeroing its local Z angle, if the picture exists.
 */
#include "tween/grant/AnimatedCoinComponent.h"

#include "engine/core/Transform.h"

namespace game {

void AnimatedCoinComponent::ResetRotation() {
  if (engine::GameObject* image = coinImageGO.get()) image->transform().SetLocalEulerZ(0);
}

}  // namespace game
