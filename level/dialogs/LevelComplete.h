#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// A level-cleared dialog: the best word, the score against the required score, every goal
// as met, and the set-up that counts the level as done when the dialog shows. After the
// last level it shows the end-of-levels message in place of its flavour line.
class LevelComplete final : public engine::Behaviour {
 public:
  // One goal line: the goal's icon, its bar (full) and its count ("12/12").
  struct GoalLine {
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Text> text;
  };

  // The best word of the level ("Your best word: CAT (18)").
  void DisplayWin();
  // Shows the dialog: fills the goal lines and scores, and moves the player's current
  // level on (not for a test level).
  void DisplayDialog();
  void CloseDialog(bool closeBackground);
  void PopulateGoalBoxes();
  // Whether a level follows the one just won (known once the dialog has shown).
  bool HasNextLevel() const { return hasNextLevel_; }

  engine::Ref<engine::Text> bestWordText;
  engine::Ref<engine::Text> nextLevelText;
  engine::Ref<engine::GameObject> vornadText;
  engine::Ref<engine::GameObject> flavorText;
  engine::Ref<engine::GameObject> tutorialBlocker;
  std::vector<GoalLine> levelCompleteGoals;
  engine::Ref<engine::Text> scoreTextLevelComplete;
  engine::Ref<engine::Text> requiredScoreText;

 private:
  bool hasNextLevel_ = true;
};

}  // namespace game
