#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/media/TriggerArea2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEvent.h"
#include "tween/components/ScaleTween.h"

namespace game {

// A trigger area of the flyby's scenery: tells the scene when something flies into it, and
// offers the two cloud fades the scene's events call.
class AirplaneTriggers : public engine::Behaviour, public engine::ITriggerHandler2D {
 public:
  engine::Ref<ScaleTween> scaleTween;
  engine::Ref<engine::Image> target;
  engine::UIEvent<> triggeredEvent;

  void OnTriggerEnter2D(engine::TriggerArea2D* other) override;
  // Grows this object from nothing and fades the cloud image in, white, over 1 s.
  void FadeCloud();
  // Shows the cloud image and fades it in, pale blue white, over 1.25 s.
  void TriggerFullFade();

 private:
  void FadeTargetIn(engine::Color color, float seconds);
};

}  // namespace game
