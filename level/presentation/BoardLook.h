#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

class GameManager;
class GoalBox;
class GoalDescriptionBox;
class GoalManager;
class KeyScoreTracker;
class LetterBox;
class RowGoalDotsHolder;
class ScoreManager;
class ScorePopups;
class ZodezazLockPopup;
class ZodezazSequence;

// The board's presentation pieces of the game scene, built from the UI kit: the goal boxes with
// their animated look, the score popups with their stars and the high-score word, the daily
// keys, and the Zodezaz sequence with its tip.
class BoardLook {
 public:
  static GoalBox* MakeGoalBox(const std::string& name, engine::GameObject* parent, engine::Vector2 at,
                              engine::Vector2 size);
  // The goals' description popup: one that hangs at a tapped goal box, the score goal's own
  // under its box, and the closer over the screen; reads the shipped descriptions.
  static GoalDescriptionBox* MakeGoalDescription(engine::GameObject* canvas, GoalManager* goals);
  static ScorePopups* MakeScorePopups(engine::GameObject* canvas, engine::GameObject* managers,
                                      ScoreManager* score);
  // The smoke and the ring of light a box's card leaves when it pops at scoring.
  static void MakeCardPopEffects(LetterBox* box, engine::Vector2 at);
  // A row's goal: a dark tag holding one socket per word, each with its gold mark (hidden).
  static RowGoalDotsHolder* MakeRowGoalDots(engine::GameObject* parent, engine::Vector2 at, int dots);
  static KeyScoreTracker* MakeKeyTracker(engine::GameObject* parent, engine::Vector2 at);
  static ZodezazSequence* MakeZodezazSequence(engine::GameObject* canvas, GameManager* game);
  static ZodezazLockPopup* MakeZodezazTip(engine::GameObject* canvas);
};

}  // namespace game
