/*
 * Waits 0.75 seconds, shows the body at once, then darkens the backdrop over another 0.75 seconds
 * to black at alpha 150/255, about 0.59.
 */
#include "daily/calendar/DailyChallengeIntro.h"

#include "engine/tweening/Tweens.h"

namespace game {

void DailyChallengeIntro::Start() { StartCoroutine(FadeIn()); }

engine::Routine DailyChallengeIntro::FadeIn() {
  co_await engine::WaitForSeconds{0.75f};
  if (max) max->alpha = 1;
  engine::Ref<engine::Image> back = greyback;
  engine::Tweens::Value(gameObject(), 0, 150, 0.75f).SetOnUpdate([back](float value) {
    if (engine::Image* image = back.get()) image->SetColor({0, 0, 0, value / 255.f});
  });
}

}  // namespace game
