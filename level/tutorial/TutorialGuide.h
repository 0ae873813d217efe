#pragma once

#include <string>
#include <vector>

#include "app/records/GoalNames.h"
#include "engine/core/GameObject.h"
#include "level/game/GameSceneObjects.h"

namespace game {

class TutorialBox;

// A goal a tutorial step waits for, counted by the stage from the goal manager's reports.
struct TutorialGoal {
  GoalNames goalName = SCORE;
  int goalTargetAmount = 0;
  int currentGoalAmount = 0;
  bool IsGoalMet() const { return currentGoalAmount >= goalTargetAmount; }
  void IncrementGoalAmount(int amount) { currentGoalAmount += amount; }
};

// One card of the rigged deck: its letters, letter multiplier and place among the cards to come.
struct CardReplacer {
  std::string Card;
  int LetterMultiplier = 1;
  int DeckIndex = 0;
};

// One step of a tutorial script.
struct Step {
  std::string StepText;
  // Shown instead of StepText when set, with "{score}" read as the level's score goal.
  std::string Text;
  std::string LogEventOnStart;
  int TextBoxSortOrderOverride = -999;
  std::vector<engine::Ref<engine::GameObject>> CutOutsToTurnOn;
  std::vector<engine::Ref<engine::GameObject>> CutOutsToTurnOff;
  std::vector<GameSceneObjects> ObjectsToTurnOn;
  std::vector<GameSceneObjects> ObjectsToTurnOff;
  std::vector<engine::Ref<engine::GameObject>> ImagesToTurnOn;
  std::vector<engine::Ref<engine::GameObject>> ImagesToTurnOff;
  std::vector<engine::Ref<TutorialBox>> ActiveTargets;
  std::vector<engine::Ref<TutorialBox>> DeactivateTargets;
  bool PauseTillGoalsComplete = false;
  std::vector<TutorialGoal> GoalRequirements;
  bool LevelScoreGoal = false;
  std::vector<std::string> WordsToSpell;
  int CardsRemainToAdvance = -1;
  bool AutoAdvance = false;
  std::string EventText;
  std::string GoalCompletedEvent;
  std::string LevelCompletedEvent;
  // Where the text box sits for this step (canvas y of its centre).
  float TextBoxY = 1480.f;
};

// The script of one tutorial level.
struct TutorialGuide {
  std::vector<GameSceneObjects> ObjectsThatStartOff;
  std::vector<Step> TutorialSteps;
  std::string LostMessage;
  bool EndLevelAfterLastStep = false;
};

}  // namespace game
