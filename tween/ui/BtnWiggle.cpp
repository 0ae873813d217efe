#include "tween/ui/BtnWiggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tweening/Ease.h"
#include "engine/tweening/Tweens.h"

namespace game {

void BtnWiggle::OnEnable() { StartCoroutine(WiggleLoop()); }

void BtnWiggle::OnDisable() {
  engine::Tweens::Cancel(swingId_);
  engine::Tweens::Cancel(settleId_);
}

engine::Routine BtnWiggle::WiggleLoop() {
  while (true) {
    engine::Transform& t = transform();
    t.SetLocalEulerZ(-10);
    // 10 plus the rotation quaternion's z (about -0.087 here): about 9.913 degrees.
    const float target = 10 + t.localRotationZ();
    engine::Ref<BtnWiggle> self(this);
    // The count first: setting it after the mode would turn ping-pong into restarts.
    swingId_ = engine::Tweens::RotateZTo(gameObject(), target, 0.2f)
                   .SetLoopCount(10)
                   .SetLoopMode(engine::Ease::LoopPingPong)
                   .SetOnComplete([self] {
                     if (BtnWiggle* w = self.get())
                       w->settleId_ = engine::Tweens::RotateZTo(w->gameObject(), 0, 0.1f).id();
                   })
                   .id();
    co_await engine::WaitForSeconds{5};
  }
}

}  // namespace game
