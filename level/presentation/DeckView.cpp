#include "level/presentation/DeckView.h"

#include "app/services/ResourceHelper.h"
#include "board/cards/CardDrag.h"
#include "board/cards/CardGui.h"
#include "board/cards/GameDeck.h"
#include "board/cards/SkipHelper.h"
#include "engine/ui/Sprite.h"

namespace game {

void DeckView::LateUpdate() {
  if (!deck) return;
  if (engine::Image* stack = stackImage.get();
      stack && !deck->deckSprite.empty() && deck->deckSprite != shownSprite_) {
    shownSprite_ = deck->deckSprite;
    // A picture that arrives after a newer one was asked for is dropped.
    engine::Ref<DeckView> self(this);
    const std::string wanted = shownSprite_;
    ResourceHelper::LoadSpriteData(wanted, [self, wanted](std::shared_ptr<engine::Sprite> sprite) {
      DeckView* view = self.get();
      engine::Image* image = view ? view->stackImage.get() : nullptr;
      if (image && view->shownSprite_ == wanted) image->SetSprite(std::move(sprite));
    });
  }
  if (engine::CanvasGroup* group = floaterGroup.get()) group->alpha = deck->floaterAlpha;
  // The flipper is the stack's top card: with no card left under the face-up one there is
  // no stack to turn, and a card left showing there would read as one more.
  if (CardGui* flipper = deck->flipperCardGui.get(); flipper && deck->GetSideDeckRemaining() == 0) {
    if (engine::GameObject* face = flipper->cardObject.get(); face && face->activeSelf())
      flipper->TurnOffCard();
  }

  // World units are screen pixels, so the points and distances follow the window's scale.
  const float scale = deck->transform().lossyScale().x;
  deck->distancePerWorldUnit = pixelsPerUnit * scale;
  if (drag) drag->distancePerWorldUnit = pixelsPerUnit * scale;
  if (deck->activeCardGui) {
    const engine::Vector3 resting = deck->activeCardGui->transform().position();
    deck->restingPos = resting;
    if (deck->skipHelper)
      deck->skipHelper->targetStartPos =
          resting + engine::Vector3{skipReturnFrom.x * scale, skipReturnFrom.y * scale, 0};
  }
}

}  // namespace game
