#pragma once

#include "app/records/GoalNames.h"
#include "board/turn/IUndo.h"

namespace game {

// Carries the board's mission progress to the missions and joins the one-turn undo for
// them: an undone turn takes back all the progress that turn counted.
class MissionProgressLink final : public IUndo {
 public:
  static void Report(GoalNames goal, int amount);
  void Undo() override;
};

}  // namespace game
