#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace game {

// A level-cleared dialog: the win summary, and the set-up that counts the level
// as done when the dialog shows.
class LevelComplete final : public engine::Behaviour {
 public:
  // Writes the level's score into the summary.
  void DisplayWin();
  // Shows the dialog; the player's current level moves on (not for a test level).
  void DisplayDialog();
  void CloseDialog(bool closeBackground);

  engine::Ref<engine::Text> summaryText;
  engine::Ref<engine::Text> nextButtonText;
};

}  // namespace game
