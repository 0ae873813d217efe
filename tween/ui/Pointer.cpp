/*
 * Starts or stops the hover effect, and does nothing without one.
 */
#include "tween/ui/Pointer.h"

namespace game {

void Pointer::PlayHovering(bool doPlay) {
  if (!HandHover) return;
  if (doPlay)
    HandHover->Play();
  else
    HandHover->Stop(false);
}

}  // namespace game
