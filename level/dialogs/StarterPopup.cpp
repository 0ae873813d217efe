/*
 * Registers a template whose builder makes the starter offer's canvas, dialog, contents box and
 * two buttons in code. Build fills the reference fields of a StarterBundle and a ShopBox with the
 * widgets it creates, and several labels start empty, as their texts are not set here. Both
 * buttons reach the offer through an engine::Ref, so a tap that comes after the offer is gone does
 * nothing. Buying grants the box's purchase first, then closes the popup, then plays the reward
 * animation.
 */
#include "level/dialogs/StarterPopup.h"

#include <string>

#include "app/popups/PopupService.h"
#include "app/popups/PopupTemplates.h"
#include "app/store/ShopBox.h"
#include "app/store/StarterBundle.h"
#include "app/store/StoreGui.h"
#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "level/store/StoreSceneCode.h"
#include "tween/grant/GrantPieces.h"

namespace game {

namespace {

using engine::Vector2;
using Kit = UiKit;
using Role = UiStyle::Role;

constexpr const char* kPrice = "$2.99";

// Runs as the template's builder, so it returns the root with its listeners already attached. The
// StarterBundle sits on the root, the ShopBox on the inner panel, and the offer finds that box
// through starterShopBox.
engine::GameObject* Build(engine::Transform* parent) {
  engine::GameObject* root = engine::CreateObject(PopupService::kStarterPopupCanvas, parent);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = PopupTemplates::kPopupSortingOrder;
  const StarterPackInfo info = StarterBundle::Info();
  // An empty header in the pack's info falls back to a fixed title, so the dialog is not built
  // without one.
  UiKit::DialogParts dialog =
      Kit::Dialog("StarterBox", root, {540, 960}, {940, 1180},
                  info.popupHeaderText.empty() ? "STARTER PACK" : info.popupHeaderText);
  engine::GameObject* body = dialog.body;
  auto* offer = root->AddComponent<StarterBundle>();
  offer->starterBox = dialog.root;
  offer->starterBoxHeaderText = dialog.title;
  offer->starterBoxPackageNameText = Kit::Label("PackageName", body, {540, 1360}, 800, Role::Heading);
  offer->starterBoxExtraBadgeText =
      Kit::Label("EndsIn", body, {540, 1270}, 800, Role::Caption, "", UiStyle::kCoral);
  offer->starterBoxTimeLeftText =
      Kit::Label("TimeLeft", body, {540, 1210}, 420, Role::Number, "", UiStyle::kInk);

  engine::Image* panel = Kit::Panel("Box", body, {540, 900}, {820, 460}, Kit::PanelKind::Panel);
  auto* box = panel->gameObject()->AddComponent<ShopBox>();
  box->shopBoxType = ShopBoxType::Bundle;
  box->shopBoxOutlineImage = panel;
  engine::Image* badge =
      Kit::Panel("Badge", panel->gameObject(), {810, 1110}, {260, 66}, Kit::PanelKind::Header);
  box->badgeGO = badge->gameObject();
  box->badgeImage = badge;
  box->badgeText =
      Kit::Label("BadgeText", badge->gameObject(), {810, 1110}, 240, Role::Caption, "", UiStyle::kOnDark);
  Kit::Picture("CoinIcon", panel->gameObject(), {420, 1030}, {90, 90}, "coin");
  box->coinCountText = Kit::Label("Coins", panel->gameObject(), {580, 1030}, 240, Role::BigNumber, "",
                                  UiStyle::kInk, engine::TextAnchor::MiddleLeft);
  // Counts the items placed so far. Each call of item moves 155 units right, so the five centres
  // are 230, 385, 540, 695 and 850, symmetric about the dialog's centre at 540.
  int slot = 0;
  // The label is taken by reference so that each call fills the matching count field of the
  // ShopBox.
  auto item = [&](ItemIDs id, engine::Ref<engine::Text>& label) {
    const Vector2 at{230.f + 155.f * static_cast<float>(slot), 860};
    Kit::Picture("Icon" + std::to_string(slot), panel->gameObject(), at + Vector2{0, 20}, {96, 96},
                 GrantPieces::ItemIcon(id));
    label = Kit::Label("Count" + std::to_string(slot), panel->gameObject(), at + Vector2{0, -60}, 140,
                       Role::Body);
    ++slot;
  };
  item(ItemIDs::Undo, box->undoCountText);
  item(ItemIDs::WildCard, box->changeLetterCountText);
  item(ItemIDs::Hammer, box->hammerCountText);
  item(ItemIDs::Fan, box->fanCountText);
  item(ItemIDs::ZodezazShield, box->shieldCountText);
  offer->starterShopBox = box;

  engine::Text* price = nullptr;
  // MakeButton hands the button's text back through price, which lets the ShopBox own the label
  // that shows the cost.
  engine::Button* buy =
      Kit::MakeButton("Buy", body, {540, 560}, {420, 130}, Kit::ButtonKind::Primary, kPrice, &price);
  box->priceText = price;
  engine::Ref<StarterBundle> ref(offer);
  buy->onClick.AddPersistentListener([ref] {
    StarterBundle* starter = ref.get();
    ShopBox* bought = starter ? starter->GetShopBox() : nullptr;
    // A closed offer ignores further taps, so a second tap on the button cannot grant the purchase
    // again.
    if (!bought || starter->IsClosed()) return;
    // Copied before ClosePopup, so the animation does not depend on the box outliving the popup.
    const std::vector<RewardInfo> items = bought->boxIAP.items;
    StoreSceneCode::GrantPurchase(bought->boxIAP);
    starter->ClosePopup();
    if (StoreGui* gui = StoreGui::i.get()) gui->PlayVornaURewardAnimation(items);
  });
  engine::Button* back =
      Kit::MakeButton("Back", body, {540, 420}, {300, 100}, Kit::ButtonKind::Secondary, "NO THANKS");
  offer->starterBoxBackBtn = back->gameObject();
  back->onClick.AddPersistentListener([ref] {
    if (StarterBundle* starter = ref.get()) starter->ClosePopup();
  });
  return root;
}

}  // namespace

void StarterPopup::Register() {
  // A template registered earlier under this name stays in place, which also makes repeated calls
  // harmless.
  if (!engine::Templates::Has(PopupService::kStarterPopupCanvas))
    engine::Templates::Register(PopupService::kStarterPopupCanvas, Build);
}

}  // namespace game
