#pragma once
#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {

// Fades a daily-challenge popup in once it is made: its body after a moment, then the screen
// behind it darkening.
class DailyChallengeIntro final : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> max;  // the popup's body
  engine::Ref<engine::Image> greyback;   // the screen behind it

  void Start() override;

 private:
  engine::Routine FadeIn();
};

}  // namespace game
