#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class AnimateRevaved;
class GameRow;
class ThinkingDotAnimation;

// The Revaved boost in play: a while after each deal it tries the board's boxes in random
// order and shows the first word the face-up card would make, with dots bouncing while it
// searches.
class HelpingHandBoost : public engine::Behaviour {
 public:
  // The panel's modes: 0 searching, 1 no word found, 2 the word shown.
  void Init(std::vector<engine::Ref<engine::GameObject>> modes, engine::Ref<engine::Text> word,
            engine::Ref<engine::CanvasGroup> wordTipDiag);
  void SetupRowReference(const std::vector<engine::Ref<GameRow>>& rows);
  void StartHelpingHandTimer(bool skip);
  void StopHelpingHand();
  void GameEnded();
  bool GetWordIsActive() const { return wordIsActive; }
  void ActivateMaxMode(int index);
  void TriggerHelpingHand();
  void HelpingHandSuccess(const std::string& word);
  void HelpingHandFailed();
  // The positions tried in the running search, "row-box" in the order tried.
  const std::vector<std::string>& TriedPositions() const { return tried_; }

  std::vector<engine::Ref<engine::GameObject>> maxModes;
  engine::Ref<engine::Text> wordSuggestion;
  std::vector<engine::Ref<GameRow>> activeRows;
  std::vector<std::pair<int, int>> rowBoxCounts;
  std::vector<std::string> helpingHandBoxes;
  // The figure that comes up from the deck with each word found, or none.
  engine::Ref<AnimateRevaved> walkIn;
  bool gameHasEnded = false;
  bool wordIsActive = false;

 private:
  engine::Routine SearchTimer();
  engine::Routine DisplayWait(std::string word);
  ThinkingDotAnimation* Dots() const;
  void StopRoutines();
  float wait_ = 3.f;
  bool inSearch_ = false;
  bool inDisplay_ = false;
  engine::RoutineHandle search_, display_;
  std::vector<std::string> tried_;
};

}  // namespace game
