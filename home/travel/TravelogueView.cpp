/*
 * Builds the travelogue popup, its scrolling list and the buttons that open and close it. Build
 * makes the hierarchy first, hands the scroll parts and the two card builders to
 * TravelogueSceneCode, and then has it fill the list. The order of children inside a card matters,
 * since the scene code finds the parts by index and not by name.
 */
#include "home/travel/TravelogueView.h"

#include "app/ui/UiKit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "home/hub/GreyTint.h"
#include "home/travel/TravelogueSceneCode.h"

namespace game {

namespace {

using Kit = UiKit;
using Role = UiStyle::Role;
using engine::Vector2;

constexpr Vector2 kCardSize{820, 300};
// Cards are drawn around this point, then placed by the list's layout.
constexpr Vector2 kAt{540, 960};

}  // namespace

// A part added or moved here shifts the indices BuildRows uses: Name, for instance, is the seventh
// child of Parts and is written as part 6. Parts itself has to stay the second child of the card.
engine::GameObject* TravelogueView::Card(engine::GameObject* parent) {
  engine::GameObject* card = Kit::Rect("ChapterCard", parent, kAt, kCardSize);
  Kit::Panel("Frame", card, kAt, kCardSize, Kit::PanelKind::Panel);
  engine::GameObject* parts = Kit::Rect("Parts", card, kAt, kCardSize);
  // The left edge is 540 - 410 = 130, so the picture's centre lies at x 300.
  const float left = kAt.x - kCardSize.x / 2;
  engine::Image* picture =
      Kit::Picture("Picture", parts, {left + 170, kAt.y}, {300, 188}, "qx_thumb_placeholder");
  picture->gameObject()->AddComponent<GreyTint>();
  engine::GameObject* badge =
      Kit::Panel("ChapterBadge", parts, {left + 170, kAt.y + 112}, {220, 56}, Kit::PanelKind::Header)
          ->gameObject();
  Kit::Label("Text", badge, {left + 170, kAt.y + 114}, 200, Role::Caption, "", UiStyle::kOnDark);
  Kit::Picture("Reached", parts, {left + 290, kAt.y - 80}, {64, 64}, "check");
  Kit::Label("Levels", parts, {left + 590, kAt.y - 90}, 440, Role::Caption, "", UiStyle::kInkSoft);
  engine::GameObject* pin =
      Kit::Picture("Pin", parts, {left + 760, kAt.y + 100}, {80, 80}, "plane")->gameObject();
  // Takes child 0 of the pin so that the "YOU ARE HERE" pill is child 1, the one BuildRows
  // switches.
  Kit::Rect("Spacer", pin, {left + 760, kAt.y + 100}, {10, 10});
  engine::GameObject* here =
      Kit::Panel("Current", pin, {left + 640, kAt.y + 104}, {190, 52}, Kit::PanelKind::Pill)->gameObject();
  Kit::Label("Text", here, {left + 640, kAt.y + 106}, 180, Role::Caption, "YOU ARE HERE", UiStyle::kGold);
  here->SetActive(false);
  // Lock and veil start hidden, and BuildRows shows them on locked cards alone.
  Kit::Picture("Lock", parts, {left + 170, kAt.y}, {110, 110}, "lock")->gameObject()->SetActive(false);
  Kit::Label("Name", parts, {left + 590, kAt.y + 20}, 440, Role::Heading, "", UiStyle::kInk,
             engine::TextAnchor::MiddleCenter, 3);
  Kit::Label("SubTitle", parts, {left + 590, kAt.y - 40}, 440, Role::Caption, "", UiStyle::kInkSoft);
  Kit::Picture("Veil", parts, kAt, kCardSize, "", {0.09f, 0.13f, 0.25f, 0.25f})
      ->gameObject()
      ->SetActive(false);
  return card;
}

engine::GameObject* TravelogueView::ComingSoon(engine::GameObject* parent) {
  engine::GameObject* card = Kit::Rect("ComingSoon", parent, kAt, {kCardSize.x, 200});
  Kit::Panel("Frame", card, kAt, {kCardSize.x, 200}, Kit::PanelKind::Dark);
  Kit::Label("Text", card, kAt, 760, Role::Heading, "More trips coming soon!", UiStyle::kOnDark);
  return card;
}

void TravelogueView::Build(engine::GameObject* canvas) {
  Kit::DialogParts dialog = Kit::Dialog("TraveloguePopup", canvas, {540, 980}, {940, 1500}, "TRAVELOGUE");
  engine::GameObject* root = dialog.root;
  auto* travelogue = root->AddComponent<TravelogueSceneCode>();
  // On the popup's root, so its alpha hides frame, title and cards together while the list is
  // being placed.
  travelogue->travelogueCanvasGroup = root->AddComponent<engine::CanvasGroup>();

  engine::GameObject* view = Kit::Rect("Scroll", dialog.body, {540, 930}, {860, 1280});
  view->AddComponent<engine::RectMask2D>();
  // An invisible image gives the view a surface for the pointer, so a drag may also begin in the
  // gaps between cards.
  view->AddComponent<engine::Image>()->SetColor(UiStyle::kClear);
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  engine::GameObject* content = Kit::Rect("Content", view, {540, 930}, {860, 1280});
  engine::Transform& t = content->transform();
  // Anchored and pivoted at the top: y 0 shows the first card and a larger y moves the list up,
  // which is the range scrollTo clamps to.
  t.SetAnchors({0.5f, 1}, {0.5f, 1});
  t.SetPivot({0.5f, 1});
  t.SetAnchoredPosition({0, 0});
  auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = 24;
  column->padding.top = 12;
  column->childAlignment = engine::TextAnchor::UpperCenter;
  // The column only places the cards; each keeps the size it was built with.
  column->childControlWidth = column->childControlHeight = false;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  // The content grows with its cards, and scrollTo takes the length it can scroll from that
  // height.
  auto* fit = content->AddComponent<engine::ContentSizeFitter>();
  fit->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = content;
  scroll->viewport = view;

  travelogue->scrollRect = scroll;
  travelogue->scrollContent = content;
  travelogue->travelogueCard2 = [](engine::GameObject* parent) { return Card(parent); };
  travelogue->travelogueComingSoon = [](engine::GameObject* parent) { return ComingSoon(parent); };

  // The listeners hold Refs and test them, so a tap after the popup is destroyed does nothing.
  engine::Ref<TravelogueSceneCode> ref(travelogue);
  Kit::IconButton("BackButton", dialog.body, {960, 1700}, 100, Kit::ButtonKind::Danger, "close", "")
      ->onClick.AddPersistentListener([ref] {
        if (TravelogueSceneCode* travel = ref.get()) travel->TapBackButton();
      });
  // Hidden before the rows are built, so BuildRows finds the popup inactive and starts no routine;
  // the first opening then goes through OnEnable.
  root->SetActive(false);
  travelogue->BuildRows();

  engine::Ref<engine::GameObject> popup(root);
  Kit::IconButton("TravelogueButton", canvas, {130, 1650}, 150, Kit::ButtonKind::Secondary, "travelogue",
                  "TRIPS")
      ->onClick.AddPersistentListener([popup] {
        if (engine::GameObject* p = popup.get()) p->SetActive(true);
      });
}

}  // namespace game
