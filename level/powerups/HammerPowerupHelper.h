#pragma once

#include <vector>

#include "board/rows/HammerPowerupTarget.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

namespace game {

// The hammer's overlay of tap targets, one over each letter box, fitted to the level's board.
class HammerPowerupHelper : public engine::Behaviour {
 public:
  // Targets of boxes the level does not use hide themselves.
  void InitializeHammerTargetButtons();
  void TurnOffRow(int id);
  // Shows the targets of the boxes the level uses, or hides them all.
  void ShowTargets(bool on);

  std::vector<engine::Ref<HammerPowerupTarget>> hammerTargets;
  std::vector<engine::Ref<engine::Image>> rows;
  // Each target's own object, in the order of hammerTargets.
  std::vector<engine::Ref<engine::GameObject>> boxTargets;
};

}  // namespace game
