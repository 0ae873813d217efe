#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class DialogBox;

// The game scene's exit button: pauses the level's hints and opens the exit dialog of the
// mode, the normal one with what quitting would cost.
class GameExitHandler final : public engine::Behaviour {
 public:
  void ExitTapped();

  engine::Ref<DialogBox> normalExitDialog;
  engine::Ref<DialogBox> dailyExitDialog;
};

}  // namespace game
