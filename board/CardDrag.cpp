/*
 * Runs one drag of the active card. The start hides that card and shows the floater in its place,
 * each move places the floater and tells letter boxes when it enters or leaves them, and the end
 * either plays the card on its target or flies the floater home. Grow and ReturnHome both write
 * the floater's scale and deck->floaterAlpha, so the end stops Grow before ReturnHome starts.
 */
#include "board/CardDrag.h"

#include <cmath>
#include <limits>
#include <optional>

#include "board/CardGui.h"
#include "board/GameDeck.h"
#include "board/LetterBox.h"
#include "engine/core/Parse.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "platform/settings/SettingsStore.h"

namespace game {

namespace {

// "CardDistance" is text; anything that is not a number a float holds counts as the default.
float CardDistance() {
  const std::optional<double> value = engine::ParseFinite(platform::Prefs::GetString("CardDistance", "1"));
  // The range is checked before the cast because converting a double that no float can hold is
  // undefined behaviour.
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
  // Any earlier Grow is stopped first, so two of them never write the same alpha and scale.
  StopCoroutine(grow_);
  grow_ = StartCoroutine(Grow());
  // Lifts the floater above the pointer: a setting of "2" with 100 for distancePerWorldUnit gives
  // a y offset of 200.
  dragOffset = {0, CardDistance() * distancePerWorldUnit, 0};
  BoardServices::Game().SetDraggingCard(true);
}

// At t = 0.25 the alpha is 0.875 and the scale 1.125. The latest scale stays in floaterScale,
// where ReturnHome picks it up.
engine::Routine CardDrag::Grow() {
  // Alpha to 0.75 in 0.5 s, scale to 1.5 in 1 s.
  for (float t = 0.f; t < 1.f; t += engine::Time::deltaTime) {
    if (deck) deck->floaterAlpha = 1.f - 0.25f * std::min(t / 0.5f, 1.f);
    floaterScale = 1.f + 0.5f * t;
    if (floaterCard) floaterCard->transform().SetLocalScale({floaterScale, floaterScale, 0});
    co_await engine::NextFrame{};
  }
}

void CardDrag::OnDrag(engine::PointerEventData& e) {
  if (!floaterCard) return;
  floaterCard->transform().SetPosition({e.position.x + dragOffset.x, e.position.y + dragOffset.y, 0});
  TrackBoxUnderCard();
}

// Needs a floater, which OnDrag checks before calling. Where boxes overlap, the first hit in
// dropBoxes wins.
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
  // Moving straight from one box to another calls the new box's enter before the old box's exit.
  if (under) under->OnDragTriggerEnter();
  if (was) was->OnDragTriggerExit();
  hovered_ = under;
}

void CardDrag::OnEndDrag(engine::PointerEventData&) {
  StopCoroutine(grow_);
  // Forgets the box without calling its exit, so the next drag sends a fresh enter even for the
  // same box.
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
  StartCoroutine(ReturnHome());
}

engine::Routine CardDrag::ReturnHome() {
  if (!floaterCard) co_return;
  engine::Transform& floater = floaterCard->transform();
  const engine::Vector3 from = floater.localPosition();
  // Every card flight lasts 0.06 s per world unit of its own distance.
  const float seconds = engine::Vector3::Distance(from, homePos) / distancePerWorldUnit * 0.06f;
  const float fromScale = floaterScale;
  for (float t = 0.f; t < seconds; t += engine::Time::deltaTime) {
    const float k = t / seconds;
    floater.SetLocalPosition(engine::Vector3::Lerp(from, homePos, k));
    const float scale = fromScale + (1.f - fromScale) * k;
    floater.SetLocalScale({scale, scale, 1});
    if (deck) deck->floaterAlpha = 0.75f + 0.25f * k;
    co_await engine::NextFrame{};
  }
  floater.SetLocalPosition(homePos);
  floater.SetLocalScale({1, 1, 1});
  IGameManager& game = BoardServices::Game();
  game.SetClickBlocker(false);
  // The real card comes back only after the floater has landed, and the floater turns transparent
  // last, so the card does not blink out between the two.
  if (activeCard) activeCard->TurnOnCard();
  game.SetDraggingCard(false);
  if (deck) deck->floaterAlpha = 0.f;
}

}  // namespace game
