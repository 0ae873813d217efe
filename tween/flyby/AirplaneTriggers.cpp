#include "tween/flyby/AirplaneTriggers.h"

#include "engine/core/Transform.h"
#include "engine/tweening/Tweens.h"

namespace game {

void AirplaneTriggers::OnTriggerEnter2D(engine::TriggerArea2D* /*other*/) { triggeredEvent.Invoke(); }

void AirplaneTriggers::FadeTargetIn(engine::Color color, float seconds) {
  engine::Ref<engine::Image> image = target;
  engine::Tweens::Value(gameObject(), 0, 1, seconds).SetOnUpdate([image, color](float a) {
    if (engine::Image* i = image.get()) i->SetColor({color.r, color.g, color.b, a});
  });
}

void AirplaneTriggers::FadeCloud() {
  // Nothing in x and y; the depth stays 1 so the object's transform can still be inverted.
  transform().SetLocalScale({0, 0, 1});
  if (scaleTween) scaleTween->Play();
  FadeTargetIn({1, 1, 1, 1}, 1);
}

void AirplaneTriggers::TriggerFullFade() {
  if (target) target->gameObject()->SetActive(true);
  FadeTargetIn({0.9333333f, 0.9843137f, 1, 1}, 1.25f);
}

}  // namespace game
