/*
 * Pops the toast from 0.6 to full scale with a slight overshoot, then removes it.
 */
#include "devtools/popups/ObtainBounce.h"

#include "devtools/popups/ItemObtained.h"
#include "engine/core/GameObject.h"
#include "engine/tweening/Tweens.h"

namespace game {

void ObtainBounce::Start() {
  engine::GameObject* go = gameObject();
  go->transform().SetLocalScale({0.6f, 0.6f, 1});
  engine::Tweens::Scale(go, {1, 1, 1}, 0.3f).SetEase(engine::Ease::OutBack);
  engine::Ref<ObtainBounce> self = this;
  // With the default hold this fires after 0.3 + 2.5 = 2.8 seconds; a press may have destroyed the
  // toast by then.
  engine::Tweens::DelayedCall(go, 0.3f + holdSeconds, [self] {
    if (self) self->AnimationEnd();
  });
}

void ObtainBounce::AnimationEnd() {
  if (itemObtained) itemObtained->DestroySelf();
}

}  // namespace game
