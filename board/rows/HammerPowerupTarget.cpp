#include "board/rows/HammerPowerupTarget.h"

#include "board/BoardLog.h"
#include "board/BoardServices.h"
#include "board/rows/LetterBox.h"

namespace game {

void HammerPowerupTarget::HammerTargetLetterBox() {
  BoardServices::Game().HammerPowerupNew(targetLetterBox.get());
}

void HammerPowerupTarget::CheckForActiveLetterBox() {
  const LetterBox* box = targetLetterBox.get();
  const bool active = box && box->gameObject() && box->gameObject()->activeSelf();
  if (!active && gameObject()) gameObject()->SetActive(false);
}

void HammerPowerupTarget::TutorialDown() {
  BoardLog("HAMMER: TutorialDown");
  if (!BoardServices::Tutorial()) return;
  Invoke(
      [] {
        if (ITutorialHost* tutorial = BoardServices::Tutorial())
          tutorial->Report(TutorialAdvanceEvent::HammerDown, true);
      },
      3.1f);
}

void HammerPowerupTarget::TutorialUp() {
  HammerTargetLetterBox();
  if (ITutorialHost* tutorial = BoardServices::Tutorial())
    tutorial->Report(TutorialAdvanceEvent::HammerUp, true);
}

}  // namespace game
