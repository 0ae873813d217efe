/*
 * Waits for the end of the frame, then enables the image if it still exists.
 */
#include "tween/ui/DelayImageActivation.h"

namespace game {

engine::Routine DelayImageActivation::EnableAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame{};
  if (targetImage) targetImage->SetEnabled(true);
}

}  // namespace game
