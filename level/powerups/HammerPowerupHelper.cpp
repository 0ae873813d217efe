/*
 * Switches the hammer's targets and row images on and off, treating boxTargets[i] and
 * hammerTargets[i] as one pair.
 */
#include "level/powerups/HammerPowerupHelper.h"

#include "board/rows/LetterBox.h"

namespace game {

void HammerPowerupHelper::InitializeHammerTargetButtons() {
  for (const engine::Ref<HammerPowerupTarget>& target : hammerTargets) {
    if (HammerPowerupTarget* t = target.get()) t->CheckForActiveLetterBox();
  }
}

void HammerPowerupHelper::ShowTargets(bool on) {
  if (gameObject()) gameObject()->SetActive(on);
  // Stops at the end of the shorter list: with 25 objects and 20 targets, the last 5 objects keep
  // their state.
  for (std::size_t i = 0; i < boxTargets.size() && i < hammerTargets.size(); ++i) {
    engine::GameObject* target = boxTargets[i].get();
    const HammerPowerupTarget* aim = hammerTargets[i].get();
    // A target without a letter box counts as unused and is hidden.
    const LetterBox* box = aim ? aim->targetLetterBox.get() : nullptr;
    if (target) target->SetActive(on && box && box->gameObject()->activeSelf());
  }
}

void HammerPowerupHelper::TurnOffRow(int id) {
  if (id < 0 || id >= static_cast<int>(rows.size())) return;
  if (engine::Image* row = rows[static_cast<std::size_t>(id)].get()) row->SetEnabled(false);
}

}  // namespace game
