#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "level/game/DailyPieces.h"

namespace game {

class GameManager;
class OutOfCardsSequence;

// The game scene's dialog of a daily challenge whose continues are all used: the keys earned,
// the cards one more go would add arriving on the pile, and the choice between playing on (the
// out-of-cards offer) and collecting the keys.
class AllDoneDialog final : public engine::Behaviour, public IAllDoneDialog {
 public:
  engine::Ref<engine::CanvasGroup> cardGroup, revavedBonusLoseGroup;
  engine::Ref<OutOfCardsSequence> outOfCardsSequence;
  engine::Ref<engine::Text> cardsMessage;
  float animationDelay = 0.75f;
  // The daily continue table; only its length is used, as the cap of the day's count.
  std::vector<int> numberOfCards;
  // Cards of the next continue, shown arriving on the pile.
  int currentCardsToAdd = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void UpdateKeyCount(int keys) override;
  // The collect button: the challenge's end is reported once, then the keys fly.
  void CollectKeys2();
  // Counts one more continue for the challenge's day.
  void BuyMoreCards();
  // The play-on button: the out-of-cards offer takes over, with its own key row.
  void TapPlayOn();

  // The dialog, hidden, over the game scene's canvas.
  static AllDoneDialog* Build(engine::GameObject* canvas, GameManager* game);

 private:
  engine::Routine PlayCardsAfterDelay();
  bool decided_ = false;
};

}  // namespace game
