/*
 * Builds and runs the popup that tells the player how many event words the level brought. Create
 * lays it out hidden, and DisplayGreatPopup fills in the texts, keeps the caller's callback and
 * shows it. The collect button then fades the popup out through GreatPopupTransition and hands
 * control to that callback. The dim background must stay the panel's first child and the body its
 * second, because later steps find them by index.
 */
#include "daily/liveevent/WordCollectionPopup.h"

#include <memory>

#include "app/ui/UiKit.h"
#include "daily/liveevent/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tween/components/AlphaTween.h"

namespace game {

namespace {

using Kit = UiKit;
using Role = UiStyle::Role;

// An alpha tween that fades the object out over the time.
AlphaTween* FadeOut(engine::GameObject* object, float seconds) {
  object->AddComponent<engine::CanvasGroup>();
  auto* fade = object->AddComponent<AlphaTween>();
  fade->go = object;
  auto settings = std::make_shared<AlphaTweenSettings>();
  settings->MaxAlpha = 0;
  settings->AlphaDuration = seconds;
  settings->AlphaLoopCount = 1;
  fade->alphaTweenSettings = settings;
  return fade;
}

// Zero takes the plural as well: "0 words".
std::string Words(int n) { return n == 1 ? "word" : "words"; }

}  // namespace

// 5 made and 1 missing give "+ 5" and "You made 5 words", then "this level, 1 word to go." on the
// next line. With 51 or more missing, or none, the sentence ends after "level".
WordCollectionPopup::Texts WordCollectionPopup::TextsFor(int made, int missing) {
  Texts texts;
  texts.badge = "+ " + std::to_string(made);
  texts.message = "You made " + std::to_string(made) + " " + Words(made) + "\nthis level";
  texts.close = missing >= 1 && missing <= 50;
  texts.message += texts.close ? ", " + std::to_string(missing) + " " + Words(missing) + " to go." : ".";
  return texts;
}

WordCollectionPopup* WordCollectionPopup::Create() {
  engine::GameObject* root = engine::CreateObject("WordCollectionPopup", nullptr);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  // Below the 51 and 52 that EventPopupDialog uses for its coins and their bursts.
  canvas->sortingOrder = 40;
  auto* popup = root->AddComponent<WordCollectionPopup>();

  engine::GameObject* panel = Kit::Rect("GreatEventPopup", root, {540, 960}, {1080, 1920});
  engine::Image* greyback = Kit::FullScreen("Greyback", panel, UiStyle::kDim);
  // Catches taps beside the body, so they do not reach the screen behind.
  greyback->raycastTarget = true;
  FadeOut(greyback->gameObject(), 0.25f);
  engine::GameObject* body =
      Kit::Panel("Body", panel, {540, 960}, {900, 1060}, Kit::PanelKind::Dialog)->gameObject();
  FadeOut(body, 0.25f);
  const float ribbonH = Kit::LineHeight(Role::Title) + 2 * UiStyle::kGap;
  // The body's top edge is at 960 + 530 = 1490, and 35% of the ribbon stands above it. A ribbon
  // 100 high is centred at 1475 and spans 1425 to 1525.
  const engine::Vector2 ribbonAt{540, 960 + 530 - ribbonH / 2 + ribbonH * 0.35f};
  Kit::Panel("Header", body, ribbonAt, {900 * 0.86f, ribbonH}, Kit::PanelKind::Header);
  popup->greatHeaderText = Kit::Label("Title", body, ribbonAt, 900 * 0.86f - 2 * UiStyle::kPad, Role::Title,
                                      kHeading, UiStyle::kOnDark);
  popup->greatHeaderImage = Kit::Picture("HeaderImage", body, {540, 1250}, {852 * 0.9f, 300 * 0.9f}, "");
  engine::Image* badge = Kit::Panel("Badge", body, {540, 1010}, {260, 130}, Kit::PanelKind::Pill);
  popup->iconWordsMadeText =
      Kit::Label("Words", badge->gameObject(), {540, 1010}, 240, Role::Heading, "", UiStyle::kOnDark);
  popup->wordsMadeText = Kit::Label("Message", body, {540, 840}, 800, Role::Body, "", UiStyle::kInk,
                                    engine::TextAnchor::MiddleCenter, 2);
  engine::Button* collect =
      Kit::MakeButton("CollectButton", body, {540, 600}, {420, 130}, Kit::ButtonKind::Primary, "COLLECT");
  engine::Ref<WordCollectionPopup> self(popup);
  collect->onClick.AddListener([self] {
    if (WordCollectionPopup* p = self.get()) p->GreatPopupTransition();
  });
  popup->greatEventPopup = panel;
  // Only the panel is hidden; the root stays active until DestroyThis.
  panel->SetActive(false);
  return popup;
}

void WordCollectionPopup::DisplayGreatPopup(std::function<void()> callback) {
  onCollectClicked = std::move(callback);
  EventManager* events = EventManager::i.get();
  const LiveEventProgress* progress = events ? events->GetProgressData() : nullptr;
  const int current = progress ? progress->CurrentProgress : 0;
  // Without a manager the old count falls back to the current one, which gives 0 made. With 20
  // words now, 12 before and a goal of 50, 8 were made and 30 are missing, near enough for the
  // closing heading.
  const int made = current - (events ? events->GetOldProgress() : current);
  const Texts texts = TextsFor(made, progress ? progress->MaxProgress - current : 0);
  if (iconWordsMadeText) iconWordsMadeText->SetText(texts.badge);
  if (wordsMadeText) wordsMadeText->SetText(texts.message);
  // Otherwise the heading set in Create stays.
  if (texts.close && greatHeaderText) greatHeaderText->SetText(kCloseHeading);
  if (greatHeaderImage && events) greatHeaderImage->SetSprite(events->GetHeaderSprite());
  engine::GameObject* panel = greatEventPopup.get();
  if (!panel) return;
  engine::Transform& t = panel->transform();
  // With fewer than two children the fades are not looked up, and PlayGreatPopupFadeOut can go on
  // without them.
  if (t.childCount() > 1) {
    greybackFadeOut = t.GetChild(0)->gameObject()->GetComponent<AlphaTween>();
    greatPopupFadeOut = t.GetChild(1)->gameObject()->GetComponent<AlphaTween>();
  }
  panel->SetActive(true);
}

void WordCollectionPopup::GreatPopupTransition() {
  // A second tap during the fade is ignored, so the fade and the callback are not started twice.
  if (leaving_) return;
  leaving_ = true;
  engine::Ref<WordCollectionPopup> self(this);
  PlayGreatPopupFadeOut(nullptr, [self] {
    WordCollectionPopup* popup = self.get();
    if (!popup) return;
    // Once faded, the dim background would still catch taps, so it is switched off before the
    // callback starts the next animation.
    if (engine::GameObject* panel = popup->greatEventPopup.get();
        panel && panel->transform().childCount() > 0)
      panel->transform().GetChild(0)->gameObject()->SetActive(false);
    // The callback is moved out and the member cleared before the call. It can lead to the removal
    // of this popup, and the local copy keeps the function alive until it returns. A moved-from
    // std::function has no specified content, hence the explicit nullptr.
    std::function<void()> collected = std::move(popup->onCollectClicked);
    popup->onCollectClicked = nullptr;
    if (collected) collected();
  });
}

void WordCollectionPopup::PlayGreatPopupFadeOut(std::function<void()> startAction,
                                                std::function<void()> completeAction) {
  // Fades alongside the body without callbacks; the completion hangs on the body's fade alone.
  // Create gives both the same 0.25 s.
  if (AlphaTween* grey = greybackFadeOut.get()) grey->Play(nullptr, nullptr, true);
  if (AlphaTween* body = greatPopupFadeOut.get()) {
    body->Play(std::move(startAction), std::move(completeAction), true);
    return;
  }
  // No fade on the template: straight on.
  if (startAction) startAction();
  if (completeAction) completeAction();
}

// The component sits on the root, so its canvas and the whole panel go with it.
void WordCollectionPopup::DestroyThis() { engine::Destroy(gameObject()); }

}  // namespace game
