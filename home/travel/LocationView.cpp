/*
 * Builds the new-location popup and gives a BackgroundChanger what it needs to show it. Attach
 * fits a changer onto an existing home background, while Register offers a template that creates
 * one under its own root for other scenes. Both hand over a popupTemplate that ends in BuildPopup,
 * and BackgroundChanger calls it when it announces a location. BackgroundChanger finds the picture
 * by child position, so the order of building here is part of the contract between them.
 */
#include "home/travel/LocationView.h"

#include "app/ui/UiKit.h"
#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "home/hub/HomeSceneCode.h"
#include "home/travel/BackgroundChanger.h"
#include "home/travel/NewLocationPopup.h"

namespace game {

namespace {

using Kit = UiKit;
using Role = UiStyle::Role;

// The two centres keep the panels apart: the card, 1040 high, spans 710 to 1750, and the fact
// panel, 560 high, spans 140 to 700.
constexpr engine::Vector2 kCardCentre{540, 1230};
constexpr engine::Vector2 kFactCentre{540, 420};

}  // namespace

// The background and the home are used unchecked and must exist; the plate's two texts are
// optional and skipped when not found.
void LocationView::Attach(engine::GameObject* canvas, engine::Image* background, HomeSceneCode* home) {
  auto* changer = background->gameObject()->AddComponent<BackgroundChanger>();
  changer->target = background;
  // Lets the home announce changes, and also keeps ordinary loads from firing onLoadComplete.
  changer->displayBgChange = true;
  engine::Ref<engine::GameObject> parent(canvas);
  // The parent passed in is ignored: the changer sits on the background image, but the popup
  // belongs under the canvas, beside the suitcase.
  changer->popupTemplate = [parent](engine::GameObject*) -> engine::GameObject* {
    engine::GameObject* into = parent.get();
    engine::GameObject* popup = into ? BuildPopup(into) : nullptr;
    // Under the reward's suitcase and the airplane: the postcard shows as they go.
    if (popup)
      if (engine::Transform* suitcase = into->transform().Find("SuitcasePopup"))
        popup->transform().SetSiblingIndex(suitcase->GetSiblingIndex());
    return popup;
  };
  home->bgChanger = changer;
  if (engine::Transform* name = canvas->transform().Find("LocationPlate/LocationName"))
    changer->locationName = name->gameObject()->GetComponent<engine::Text>();
  if (engine::Transform* sub = canvas->transform().Find("LocationPlate/LocationSubTitle"))
    changer->locationSubTitle = sub->gameObject()->GetComponent<engine::Text>();
}

void LocationView::Register() {
  engine::Templates::Register(
      ILocationChanger::kTemplate, [](engine::Transform* parent) -> engine::GameObject* {
        engine::GameObject* canvas = parent ? parent->gameObject() : nullptr;
        engine::GameObject* root = Kit::Rect("Location", canvas, {540, 960}, {1080, 1920});
        // displayBgChange stays false here, so ordinary loads report completion and a popup comes
        // just from DisplayBgChange called with false.
        auto* changer = root->AddComponent<BackgroundChanger>();
        if (engine::Transform* background = parent ? parent->Find("Background") : nullptr)
          changer->target = background->gameObject()->GetComponent<engine::Image>();
        engine::Ref<engine::GameObject> self(root);
        changer->popupTemplate = [self](engine::GameObject*) -> engine::GameObject* {
          engine::GameObject* into = self.get();
          return into ? BuildPopup(into) : nullptr;
        };
        return root;
      });
}

engine::GameObject* LocationView::BuildPopup(engine::GameObject* parent) {
  engine::Image* dim = Kit::FullScreen("NewLocationPopup", parent, UiStyle::kDim);
  // The dimmed layer takes the taps, so they do not reach what lies beneath the popup.
  dim->raycastTarget = true;
  engine::GameObject* root = dim->gameObject();
  // FadePopup fades this group in the home, taking the card and the fact panel together; elsewhere
  // it fades the fact panel's own group.
  root->AddComponent<engine::CanvasGroup>();
  auto* popup = root->AddComponent<NewLocationPopup>();

  // Child 0: the postcard, its picture first.
  engine::GameObject* card =
      Kit::Panel("PostCard", root, kCardCentre, {620, 1040}, Kit::PanelKind::Panel)->gameObject();
  // Must stay the card's first child: DisplayNewBg puts the location's sprite into whatever image
  // it finds there.
  Kit::Picture("Picture", card, kCardCentre + engine::Vector2{0, 30}, {560, 940}, "", UiStyle::kWhite);
  Kit::Panel("Ribbon", card, kCardCentre + engine::Vector2{0, -430}, {520, 96}, Kit::PanelKind::Header);
  Kit::Label("Greeting", card, kCardCentre + engine::Vector2{0, -428}, 480, Role::Caption, "GREETINGS FROM",
             UiStyle::kOnDark);
  Kit::Picture("Stamp", card, kCardCentre + engine::Vector2{220, 430}, {110, 110}, "plane");
  popup->postCard = card;

  // Child 1: the fact panel, faded in once the airplane has arrived.
  engine::GameObject* fact =
      Kit::Panel("Fact", root, kFactCentre, {900, 560}, Kit::PanelKind::Dialog)->gameObject();
  auto* group = fact->AddComponent<engine::CanvasGroup>();
  // The panel starts invisible and not interactable, and the button's handler tests that same
  // flag, so a tap before the panel is ready does not close the popup.
  group->alpha = 0;
  group->interactable = false;
  popup->factGroup = group;
  popup->_title = Kit::Label("Title", fact, kFactCentre + engine::Vector2{0, 200}, 820, Role::Heading);
  popup->_subTitle = Kit::Label("SubTitle", fact, kFactCentre + engine::Vector2{0, 135}, 820, Role::Caption,
                                "", UiStyle::kInkSoft);
  popup->_description = Kit::Label("Description", fact, kFactCentre + engine::Vector2{0, 10}, 800, Role::Body,
                                   "", UiStyle::kInk, engine::TextAnchor::MiddleCenter, 4);
  engine::Button* close = Kit::MakeButton("ContinueButton", fact, kFactCentre + engine::Vector2{0, -190},
                                          {440, 130}, Kit::ButtonKind::Primary, "CONTINUE");
  engine::Ref<NewLocationPopup> self(popup);
  close->onClick.AddPersistentListener([self] {
    NewLocationPopup* p = self.get();
    if (p && p->factGroup && p->factGroup->interactable) p->CloseNewLocationPopup();
  });
  // The continue button sits inside this panel and is hidden with it, which is why a postcard-only
  // location depends on the timeout to close.
  popup->HideWhenPostOnly = {fact};
  return root;
}

}  // namespace game
