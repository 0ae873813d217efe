#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "level/game/DailyPieces.h"

namespace game {

class GameManager;

// The game scene's dialog of a daily challenge won with all four keys: the best word, the goal
// and the score, and the collect button that flies the keys to the calendar.
class DailyChallengeComplete final : public engine::Behaviour, public IKeyWinDialog {
 public:
  engine::Ref<engine::Text> bestWordText, goalText, scoreText;

  void OnEnable() override;
  void UpdateKeyCount(int keys) override;
  // The collect button: the challenge's end is reported once, then the keys fly.
  void CollectKeys2();

  // The dialog, hidden, over the game scene's canvas.
  static DailyChallengeComplete* Build(engine::GameObject* canvas, GameManager* game);

 private:
  bool collected_ = false;
};

}  // namespace game
