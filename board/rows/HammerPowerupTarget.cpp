/*
 * Passes a tap on the target to the game as a hammer blow on its box, and reports the press and
 * release to a running tutorial.
 */
#include "board/rows/HammerPowerupTarget.h"

#include "board/BoardLog.h"
#include "board/BoardServices.h"
#include "board/rows/LetterBox.h"
#include "engine/tweening/Tweens.h"

namespace game {

void HammerPowerupTarget::HammerTargetLetterBox() {
  BoardServices::Game().HammerPowerupNew(targetLetterBox.get());
}

// Only ever hides the target, when its box is missing or inactive; showing it again is up to
// others.
void HammerPowerupTarget::CheckForActiveLetterBox() {
  const LetterBox* box = targetLetterBox.get();
  const bool active = box && box->gameObject() && box->gameObject()->activeSelf();
  if (!active && gameObject()) gameObject()->SetActive(false);
}

void HammerPowerupTarget::TutorialDown() {
  BoardLog("HAMMER: TutorialDown");
  if (!BoardServices::Tutorial()) return;
  // Not on this target: the hammer hides it, which would cancel the report with it.
  engine::Tweens::DelayedCall(3.1f, [] {
    // Asked for again, since the tutorial may have ended during the 3.1 seconds.
    if (ITutorialHost* tutorial = BoardServices::Tutorial())
      tutorial->Report(TutorialAdvanceEvent::HammerDown, true);
  });
}

void HammerPowerupTarget::TutorialUp() {
  // The blow lands before the tutorial hears of the release.
  HammerTargetLetterBox();
  if (ITutorialHost* tutorial = BoardServices::Tutorial())
    tutorial->Report(TutorialAdvanceEvent::HammerUp, true);
}

}  // namespace game
