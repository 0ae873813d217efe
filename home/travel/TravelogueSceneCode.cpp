/*
 * Fills the travelogue's list with cards and brings the current chapter into view. BuildRows
 * writes the cards, remembers the current one and sets simplyUpdatePosition, which lets later
 * openings scroll again. Each OnEnable makes the popup transparent, then RescrollDelay places the
 * list and DelayFromStart makes it visible. The part numbers used here follow the order in which
 * TravelogueView::Card creates the parts.
 */
#include "home/travel/TravelogueSceneCode.h"

#include <algorithm>

#include "app/extensions/ScrollRectExtensions.h"
#include "app/services/ResourceHelper.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/hub/GreyTint.h"
#include "home/travel/TravelogueCards.h"
#include "level/game/LevelHandler.h"
#include "platform/settings/SettingsStore.h"

namespace game {

namespace {

// Gives null for a card without a parts object or with too few parts; Show and Write accept that
// null, so such a card is just filled in less.
engine::GameObject* Part(engine::GameObject* card, int index) {
  if (card->transform().childCount() < 2) return nullptr;
  engine::Transform* parts = card->transform().GetChild(1);
  return index < parts->childCount() ? parts->GetChild(index)->gameObject() : nullptr;
}

void Show(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

void Write(engine::GameObject* object, const std::string& text) {
  if (!object) return;
  if (auto* label = object->GetComponentInChildren<engine::Text>(true)) label->SetText(text);
}

}  // namespace

void TravelogueSceneCode::BuildRows() {
  engine::GameObject* content = scrollContent.get();
  if (!content || !travelogueCard2) return;
  _CurrentLevel = platform::Prefs::GetInt("CurrentLevel", 0);
  for (const TravelogueCards::Card& info : TravelogueCards::For(LevelHandler::Locations(), _CurrentLevel)) {
    engine::GameObject* card = travelogueCard2(content);
    if (!card) break;
    card->SetActive(true);
    Write(Part(card, 1), "Chapter " + std::to_string(info.chapter));
    Write(Part(card, 3), info.levels);
    Write(Part(card, 6), info.name);
    Write(Part(card, 7), info.subtitle);
    if (engine::GameObject* picture = Part(card, 0)) {
      // The callback keeps a Ref and tests it, because the image may be gone by the time the
      // thumbnail arrives.
      engine::Ref<engine::Image> image(picture->GetComponent<engine::Image>());
      // A thumbnail that does not load leaves the card's own picture.
      ResourceHelper::LoadSpriteData(info.thumbnail, [image](std::shared_ptr<engine::Sprite> sprite) {
        if (sprite && image) image->SetSprite(std::move(sprite));
      });
      if (auto* grey = picture->GetComponent<GreyTint>()) grey->SetEnabled(info.locked);
    }
    Show(Part(card, 8), false);
    if (!info.locked) {
      // Child 0 of the pin is a spacer, and child 1 is the mark that is switched.
      if (engine::GameObject* pin = Part(card, 4); pin && pin->transform().childCount() > 1)
        Show(pin->transform().GetChild(1)->gameObject(), info.current);
      if (info.current) oCurrentRow = card;
      // The check says "been there": the chapter the player is still in wears its mark instead.
      Show(Part(card, 2), !info.current);
      continue;
    }
    // A locked card swaps the pin, check, levels and subtitle for the lock and the veil; its name
    // already tells the unlocking level.
    Show(Part(card, 4), false);
    Show(Part(card, 5), true);
    Show(Part(card, 8), true);
    Show(Part(card, 2), false);
    Show(Part(card, 3), false);
    Show(Part(card, 7), false);
  }
  if (travelogueComingSoon)
    if (engine::GameObject* soon = travelogueComingSoon(content)) soon->SetActive(true);
  engine::ScrollRect* scroll = scrollRect.get();
  if (scroll && oCurrentRow) {
    ScrollRectExtensions::SnapTo(*scroll, oCurrentRow->transform());
    scrollTo(*scroll, *oCurrentRow);
  }
  simplyUpdatePosition = true;
  // While the popup is hidden no routine is started here; OnEnable starts the reveal at the next
  // opening.
  if (gameObject()->activeInHierarchy()) StartCoroutine(DelayFromStart());
}

void TravelogueSceneCode::scrollTo(engine::ScrollRect& scroll, engine::GameObject& card) {
  engine::GameObject* content = scroll.content.get();
  if (!content) return;
  // The layout must be up to date before positions are read, or newly added cards would be
  // measured where they were created.
  engine::Canvas::ForceUpdateCanvases();
  const engine::Transform& view = scroll.transform();
  const engine::Vector3 at = view.InverseTransformPoint(content->transform().position());
  engine::Debug::Log("Travelogue - content at " + std::to_string(at.x) + ", " + std::to_string(at.y));
  // A start position of zero counts as not recorded yet, so a position once stored is not
  // overwritten by a scrolled one.
  if (scrollRectContentStartPos.x * scrollRectContentStartPos.x +
          scrollRectContentStartPos.y * scrollRectContentStartPos.y <
      1e-10f)
    scrollRectContentStartPos = content->transform().anchoredPosition();
  const engine::Vector3 cardAt = view.InverseTransformPoint(card.transform().position());
  const float height = card.transform().sizeDelta().y;
  // The card's distance below the content's origin, less three card heights, plus 120: a 300 high
  // card 1500 down gives 1500 - 900 + 120 = 720.
  float y = (scroll.vertical ? at.y - cardAt.y : at.y) - 3 * height + 120;
  // The list is clamped as the player's own scrolling is: never pulled past its first or last card.
  const float slack = content->transform().rect().height - view.rect().height;
  // Content 3000 high in a 1280 view may move 0 to 1720; content shorter than the view stays at 0.
  y = std::clamp(y, 0.f, std::max(0.f, slack));
  content->transform().SetAnchoredPosition({0, y});
}

void TravelogueSceneCode::OnEnable() {
  // Over everything the home screen shows.
  transform().SetAsLastSibling();
  if (engine::CanvasGroup* group = travelogueCanvasGroup.get()) group->alpha = 0;
  StartCoroutine(RescrollDelay());
}

engine::Routine TravelogueSceneCode::RescrollDelay() {
  if (!simplyUpdatePosition) co_return;
  engine::ScrollRect* scroll = scrollRect.get();
  if (scroll && scroll->content) scroll->content->transform().SetAnchoredPosition(scrollRectContentStartPos);
  if (scroll && oCurrentRow) scrollTo(*scroll, *oCurrentRow);
  // The popup is still transparent during this wait and the 0.1 seconds after it, so the list is
  // not seen jumping into place.
  co_await engine::WaitForEndOfFrame{};
  StartCoroutine(DelayFromStart());
}

engine::Routine TravelogueSceneCode::DelayFromStart() {
  co_await engine::WaitForSeconds{0.1f};
  if (engine::CanvasGroup* group = travelogueCanvasGroup.get()) group->alpha = 1;
}

void TravelogueSceneCode::TapBackButton() { gameObject()->SetActive(false); }

}  // namespace game
