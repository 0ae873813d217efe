#include "board/cards/CardDrag.h"

#include <cmath>
#include <limits>
#include <optional>

#include "board/cards/CardGui.h"
#include "board/cards/GameDeck.h"
#include "board/rows/LetterBox.h"
#include "engine/core/Parse.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "platform/settings/SettingsStore.h"

namespace game {

namespace {

// "CardDistance" is text; anything that is not a number a float holds counts as the default.
float CardDistance() {
  const std::optional<double> value = engine::ParseFinite(platform::Prefs::GetString("CardDistance", "1"));
  if (!value || std::abs(*value) > std::numeric_limits<float>::max()) return 1.f;
  return static_cast<float>(*value);
}

}  // namespace

std::pair<CardGui*, CardGui*> CardDrag::GetTargets() const { return {activeCard.get(), floaterCard.get()}; }

void CardDrag::OnBeginDrag(engine::PointerEventData&) {
  if (activeCard) activeCard->TurnOffCard();
  if (floaterCard) {
    floaterCard->transform().SetLocalScale({1, 1, 1});
    floaterCard->TurnOnCard();
  }
  if (deck) deck->floaterAlpha = 1.f;
  // Alpha to 0.75 in 0.5 s, scale to 1.5 in 1 s.
  CancelGrow();
  engine::Ref<GameDeck> alphaOf = deck;
  LTalpha = engine::Tweens::Value(gameObject(), 1.f, 0.75f, 0.5f)
                .SetOnUpdate([alphaOf](float alpha) {
                  if (GameDeck* d = alphaOf.get()) d->floaterAlpha = alpha;
                })
                .id();
  if (CardGui* floater = floaterCard.get())
    LTscale = engine::Tweens::Scale(floater->gameObject(), {1.5f, 1.5f, 0}, 1.f)
                  .SetEase(engine::Ease::OutElastic)
                  .id();
  dragOffset = {0, CardDistance() * distancePerWorldUnit, 0};
  BoardServices::Game().SetDraggingCard(true);
}

void CardDrag::CancelGrow() {
  engine::Tweens::Cancel(LTscale);
  engine::Tweens::Cancel(LTalpha);
  LTscale = LTalpha = 0;
}

void CardDrag::OnDrag(engine::PointerEventData& e) {
  if (!floaterCard) return;
  floaterCard->transform().SetPosition({e.position.x + dragOffset.x, e.position.y + dragOffset.y, 0});
  TrackBoxUnderCard();
}

void CardDrag::TrackBoxUnderCard() {
  const engine::Vector2 at = floaterCard->transform().position().xy();
  LetterBox* under = nullptr;
  for (const engine::Ref<LetterBox>& ref : dropBoxes) {
    LetterBox* box = ref.get();
    if (!box || !box->gameObject()->activeInHierarchy()) continue;
    if (engine::RectTransformUtility::RectangleContainsScreenPoint(box->transform(), at)) {
      under = box;
      break;
    }
  }
  LetterBox* was = hovered_.get();
  if (under == was) return;
  if (under) under->OnDragTriggerEnter();
  if (was) was->OnDragTriggerExit();
  hovered_ = under;
}

void CardDrag::OnEndDrag(engine::PointerEventData&) {
  CancelGrow();
  hovered_.reset();
  IGameManager& game = BoardServices::Game();
  const bool target = game.CheckDragTarget();
  game.SetClickBlocker(true);
  if (target) {
    game.ExecuteDragTarget();
    game.SetDraggingCard(false);
    if (floaterCard) floaterCard->transform().SetLocalScale({1, 1, 0});
    return;
  }
  ReturnHome();
}

void CardDrag::ReturnHome() {
  CardGui* floater = floaterCard.get();
  if (!floater) {
    ReturnedHome();
    return;
  }
  // Every card flight lasts 0.06 s per world unit of its own distance.
  const float seconds =
      engine::Vector3::Distance(floater->transform().localPosition(), homePos) / distancePerWorldUnit * 0.06f;
  if (!(seconds > 0.f)) {
    ReturnedHome();
    return;
  }
  // The return starts from three quarters of the alpha.
  if (deck) deck->floaterAlpha = 0.75f;
  engine::GameObject* card = floater->gameObject();
  engine::Tweens::MoveLocal(card, homePos, seconds);
  engine::Tweens::Scale(card, {1, 1, 1}, seconds);
  // Made last, so it ends after the other two in the frame they all end in.
  engine::Ref<CardDrag> self(this);
  engine::Ref<GameDeck> alphaOf = deck;
  engine::Tweens::Value(card, 0.75f, 1.f, seconds)
      .SetOnUpdate([alphaOf](float alpha) {
        if (GameDeck* d = alphaOf.get()) d->floaterAlpha = alpha;
      })
      .SetOnComplete([self] {
        if (CardDrag* drag = self.get()) drag->ReturnedHome();
      });
}

void CardDrag::ReturnedHome() {
  if (CardGui* floater = floaterCard.get()) {
    floater->transform().SetLocalPosition(homePos);
    floater->transform().SetLocalScale({1, 1, 1});
  }
  IGameManager& game = BoardServices::Game();
  game.SetClickBlocker(false);
  if (activeCard) activeCard->TurnOnCard();
  game.SetDraggingCard(false);
  if (deck) deck->floaterAlpha = 0.f;
}

}  // namespace game
