#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "tween/components/TranslateTween.h"

namespace game {

// The tutorial's hand, with its hover.
class Pointer : public engine::Behaviour {
 public:
  engine::Ref<TranslateTween> HandHover;

  // Plays the hover, or stops it where it is.
  void PlayHovering(bool doPlay);
};

}  // namespace game
