#pragma once

#include <cstdint>
#include <vector>

#include "board/goals/IGoalBox.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

// The progress dots beside a board row; each dot's first child is its lit mark.
class RowGoalDotsHolder : public engine::Behaviour, public IRowGoalDots {
 public:
  void ActivateNumberOfDots(int dotsCount) override;
  void ActivateDot() override;
  void DeactivateDot() override;

  std::vector<engine::Ref<engine::GameObject>> dots;
  int nextDotToActivate = 0;

 private:
  engine::GameObject* LitMark(int dot) const;
  void Scale(int dot, engine::GameObject* mark, float from, float to, bool hideAtEnd);
  // The running scale of each dot's mark: a new one replaces it, so an undo right after a
  // word never hides the dot lit again.
  std::vector<int32_t> scaleIds_;
};

}  // namespace game
