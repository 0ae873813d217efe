#pragma once
#include "devtools/PageTest.h"
#include "engine/core/Object.h"

namespace game {

class Widget_Panel;

// The developer page "Board Testing" over the game scene: it empties the deck in play and,
// in a daily challenge, ends the challenge as won with a chosen number of keys.
class PageTestBoard final : public PageTest {
 public:
  engine::Ref<Widget_Panel> panel;

  Page* Build(engine::GameObject* canvas) override;
  void ShrinkDeckTo(int toSize);
  void PuzzleStateEditor(engine::GameObject* parentPanel);
  void DailyChallenges(engine::GameObject* parentPanel);

 private:
  // Ends the daily level as won with the keys and closes this page.
  void AwardKeys(int keys);
};

}  // namespace game
