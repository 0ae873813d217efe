#pragma once

#include "board/turn/IUndo.h"
#include "engine/core/Behaviour.h"

namespace game {

// The run of consecutive scoring placements.
class StreakHelper : public engine::Behaviour, public IUndo {
 public:
  void StreakIncreased();
  void StreakBroken();
  void RegisterUndo();
  void Undo() override { streakCount = previousStreakCount; }

  int streakCount = 0;
  int previousStreakCount = 0;
};

}  // namespace game
