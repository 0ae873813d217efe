/*
 * Builds the store screen and decides how the player leaves it. Build runs as the scene's builder:
 * it loads the bundles, splits them into packs and coin boxes, lays them out on a 1080 by 1920
 * body, then adds the outside rows, the confirmation, the result popup and the grant overlay. The
 * buttons hold no purchase logic: each looks up StoreSceneCode when pressed and passes the tap on,
 * so a press after the controller has gone does nothing. Rows must be added before the scene is
 * built, because the list is read just once per build.
 */
#include "level/store/StoreScene.h"

#include <string>
#include <utility>
#include <vector>

#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/extensions/DateTimeExtensions.h"
#include "app/extensions/IntExtensions.h"
#include "app/store/StoreGui.h"
#include "app/store/StoreHelper.h"
#include "app/store/StoreManager.h"
#include "app/store/StoreSpinnerDetector.h"
#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "level/dialogs/StarterPopup.h"
#include "level/store/AnimatedStorePurchase.h"
#include "level/store/StoreSceneCode.h"
#include "tween/grant/GrantPieces.h"
#include "tween/grant/StoreBar.h"

namespace game {

namespace {

// Rows in the order they were first added, which is also the order Build runs them in. The reset
// registered below empties the list.
std::vector<std::pair<std::string, StoreScene::RowBuilder>> rows;
[[maybe_unused]] const bool kRowsReset = engine::StaticState::Register("StoreScene", [] { rows.clear(); });

using engine::Vector2;
using Kit = UiKit;
using Role = UiStyle::Role;

// Maps an item to the box's label for its count, or null for an item the box has no label for.
// Some items share a label: Hammer and TripleWord both use hammerCountText, for instance, so a box
// can show a count for just one of such a pair.
engine::Ref<engine::Text>* CountLabel(ShopBox& box, ItemIDs item) {
  switch (item) {
    case ItemIDs::ZodezazShield:
    case ItemIDs::LookAhead:
      return &box.shieldCountText;
    case ItemIDs::FirstClass:
      return &box.firstClassCountText;
    case ItemIDs::Revaved:
      return &box.revavedCountText;
    case ItemIDs::Undo:
      return &box.undoCountText;
    case ItemIDs::WildCard:
      return &box.changeLetterCountText;
    case ItemIDs::Fan:
      return &box.fanCountText;
    case ItemIDs::Hammer:
    case ItemIDs::TripleWord:
      return &box.hammerCountText;
    default:
      return nullptr;
  }
}

// Creates the pill and its empty caption, and hands both to the box. The box's own code reaches
// them through these fields, so this has to run before SetupShopBox.
void Badge(ShopBox& box, engine::GameObject* panel, Vector2 at) {
  engine::Image* pill = Kit::Panel("Badge", panel, at, {230, 62}, Kit::PanelKind::Header);
  box.badgeGO = pill->gameObject();
  box.badgeImage = pill;
  box.badgeText = Kit::Label("BadgeText", pill->gameObject(), at, 210, Role::Caption, "", UiStyle::kOnDark);
}

// Takes the price from box.boxIAP, so the caller must set boxIAP first.
engine::Button* PriceButton(ShopBox& box, engine::GameObject* panel, Vector2 at, float width) {
  engine::Text* caption = nullptr;
  engine::Button* buy =
      Kit::MakeButton("Buy", panel, at, {width, 96}, Kit::ButtonKind::Primary, box.boxIAP.price, &caption);
  box.priceText = caption;
  // The listener keeps a handle, not a raw pointer: if the box is gone by the time of the press,
  // TapBuy gets null and returns.
  engine::Ref<ShopBox> ref(&box);
  buy->onClick.AddPersistentListener([ref] {
    if (StoreSceneCode* store = StoreSceneCode::i.get()) store->TapBuy(ref.get());
  });
  return buy;
}

// A bundle: its name, the coins, one icon and count per item, the price.
ShopBox* BundleBox(engine::GameObject* parent, Vector2 c, const ShopBundle& bundle) {
  const Vector2 size{500, 450};
  engine::Image* panel = Kit::Panel(bundle.id, parent, c, size, Kit::PanelKind::Panel);
  auto* box = panel->gameObject()->AddComponent<ShopBox>();
  box->shopBoxType = ShopBoxType::Bundle;
  // Set before the price button is made, which reads its caption from here. TapBuy and
  // ConfirmPurchase later read the name, price and items from this field too.
  box->boxIAP = bundle;
  box->shopBoxOutlineImage = panel;
  box->bundleNameText = Kit::Label("Name", panel->gameObject(), c + Vector2{0, 175}, 460, Role::Heading);
  Badge(*box, panel->gameObject(), c + Vector2{120, 232});
  Kit::Picture("CoinIcon", panel->gameObject(), c + Vector2{-120, 105}, {72, 72}, "coin");
  box->coinCountText = Kit::Label("Coins", panel->gameObject(), c + Vector2{30, 105}, 220, Role::Number, "",
                                  UiStyle::kInk, engine::TextAnchor::MiddleLeft);
  int slot = 0;
  for (const RewardInfo& item : bundle.items) {
    engine::Ref<engine::Text>* label = CountLabel(*box, item.ID);
    // Skips items without a label, and items whose label an earlier item in this bundle already
    // filled. Neither uses up a slot, so the grid has no gaps.
    if (!label || *label) continue;
    // Three icons to a row, rows going down. Slot 4 gives column 1 and row 1, so it sits at c +
    // (0, -70); the integer division picks the row.
    const Vector2 at = c + Vector2{-160.f + 160.f * static_cast<float>(slot % 3),
                                   15.f - 85.f * static_cast<float>(slot / 3)};
    Kit::Picture("Icon" + std::to_string(slot), panel->gameObject(), at + Vector2{-35, 0}, {66, 66},
                 GrantPieces::ItemIcon(item.ID));
    *label = Kit::Label("Count" + std::to_string(slot), panel->gameObject(), at + Vector2{40, 0}, 80,
                        Role::Body, "", UiStyle::kInk, engine::TextAnchor::MiddleLeft);
    ++slot;
  }
  PriceButton(*box, panel->gameObject(), c + Vector2{0, -175}, 300);
  // Comes last because the labels, badge and price text have to be in place on the box before it
  // is set up from the bundle.
  box->SetupShopBox(bundle);
  return box;
}

// Coins alone: the amount and the price.
ShopBox* CoinsBox(engine::GameObject* parent, Vector2 c, const ShopBundle& bundle) {
  const Vector2 size{330, 230};
  engine::Image* panel = Kit::Panel(bundle.id, parent, c, size, Kit::PanelKind::Panel);
  auto* box = panel->gameObject()->AddComponent<ShopBox>();
  box->shopBoxType = ShopBoxType::Coins;
  box->boxIAP = bundle;
  box->shopBoxOutlineImage = panel;
  // Same order as in BundleBox: the fields and labels first, SetupShopBox at the end.
  Badge(*box, panel->gameObject(), c + Vector2{60, 112});
  Kit::Picture("CoinIcon", panel->gameObject(), c + Vector2{-128, 40}, {52, 52}, "coin");
  box->coinCountText = Kit::Label("Coins", panel->gameObject(), c + Vector2{22, 40}, 250, Role::Body, "",
                                  UiStyle::kInk, engine::TextAnchor::MiddleCenter);
  PriceButton(*box, panel->gameObject(), c + Vector2{0, -55}, 230);
  box->SetupShopBox(bundle);
  return box;
}

// The scene builder. The controller and the gui share one canvas object, and the fields filled in
// here are what StoreSceneCode works on later.
void Build(engine::Scene&) {
  engine::GameObject* canvas = engine::CreateObject("StoreCanvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  auto* gui = canvas->AddComponent<StoreGui>();
  auto* store = canvas->AddComponent<StoreSceneCode>();
  // The home screen's daily-reward badge is lit until the store is seen that day.
  if (PlayerManager* economy = PlayerManager::instance.get())
    economy->Data().SetLastVisitedStore(DateTimeExtensions::TodayAsInt());
  // The screen: its boxes over a backdrop that takes every tap, so nothing under it is pressed.
  engine::GameObject* screen = Kit::FullScreen("StoreDialog", canvas, UiStyle::kNight)->gameObject();
  engine::GameObject* body = Kit::Rect("Body", screen, {540, 960}, {1080, 1920});
  Kit::HeaderBar("Header", body, {540, 1835}, {1080, 170}, "STORE");
  store->storeBar = StoreBar::Build(body, {540, 1680});

  const std::vector<ShopBundle> bundles = StoreSceneCode::LoadBundles();
  std::vector<ShopBundle> packs, coins;
  // Whatever is not of type Coins counts as a pack. Both lists keep the order of the config, and
  // that order decides who gets which place.
  for (const ShopBundle& b : bundles) (b.type == ShopBoxType::Coins ? coins : packs).push_back(b);
  // Centres of a two by two grid of 500 by 450 boxes. The left column spans x 35 to 535 and the
  // right one 545 to 1045, which leaves a gap of 10. Packs after the fourth get no box.
  const Vector2 packAt[] = {{285, 1360}, {795, 1360}, {285, 890}, {795, 890}};
  for (std::size_t p = 0; p < packs.size() && p < 4; ++p)
    store->shopBoxes.emplace_back(BundleBox(body, packAt[p], packs[p]));
  // Three boxes above and two below, the lower pair shifted to sit between the upper three. At 330
  // wide the upper boxes span 30 to 360, 375 to 705 and 720 to 1050. A sixth coin bundle is not
  // shown.
  const Vector2 coinAt[] = {{195, 530}, {540, 530}, {885, 530}, {367, 280}, {712, 280}};
  for (std::size_t p = 0; p < coins.size() && p < 5; ++p)
    store->shopBoxes.emplace_back(CoinsBox(body, coinAt[p], coins[p]));
  if (bundles.empty())
    Kit::Label("Closed", body, {540, 960}, 900, Role::Body, "The store is closed right now.",
               UiStyle::kOnDark);

  engine::Button* back =
      Kit::MakeButton("CloseButton", body, {540, 95}, {360, 110}, Kit::ButtonKind::Secondary, "BACK");
  back->onClick.AddPersistentListener([] { StoreScene::Close(); });
  // Builders get the canvas, not the body, and run before the dialogs and the overlay are created.
  for (const auto& [name, builder] : rows) builder(canvas);

  UiKit::DialogParts confirm = Kit::Dialog("ConfirmPurchase", canvas, {540, 960}, {880, 600}, "BUY");
  // The controller shows and hides the popup through this handle and writes the question into
  // confirmMessage.
  store->confirmPopup = confirm.root;
  store->confirmMessage = Kit::Label("Message", confirm.body, {540, 1010}, 780, Role::Body, "", UiStyle::kInk,
                                     engine::TextAnchor::MiddleCenter, 3);
  engine::Button* yes =
      Kit::MakeButton("ConfirmButton", confirm.body, {730, 780}, {300, 120}, Kit::ButtonKind::Primary, "BUY");
  yes->onClick.AddPersistentListener([] {
    if (StoreSceneCode* s = StoreSceneCode::i.get()) s->ConfirmPurchase();
  });
  engine::Button* no = Kit::MakeButton("CancelButton", confirm.body, {350, 780}, {300, 120},
                                       Kit::ButtonKind::Secondary, "CANCEL");
  no->onClick.AddPersistentListener([] {
    if (StoreSceneCode* s = StoreSceneCode::i.get()) s->CancelPurchase();
  });
  // The confirmation is the stand-in checkout: while it is up a purchase is in progress, and an
  // app that the player leaves then (for a real checkout's payment sheet) must know it.
  confirm.root->AddComponent<StoreSpinnerDetector>();
  // Starts hidden; TapBuy shows it, and either of its buttons hides it again.
  confirm.root->SetActive(false);

  UiKit::DialogParts status = Kit::Dialog("PurchaseStatus", canvas, {540, 960}, {880, 520}, "THANK YOU!");
  Kit::Label("Message", status.body, {540, 990}, 780, Role::Body, "", UiStyle::kInk,
             engine::TextAnchor::MiddleCenter, 2);
  engine::Button* ok =
      Kit::MakeButton("OkButton", status.body, {540, 800}, {320, 120}, Kit::ButtonKind::Primary, "OK");
  ok->onClick.AddPersistentListener([] {
    if (StoreSceneCode* s = StoreSceneCode::i.get()) s->ClosePurchaseStatus();
  });
  status.root->SetActive(false);
  // The result popup belongs to the gui, which shows it after a purchase. ClosePurchaseStatus
  // reaches it through the same field.
  gui->purchaseStatusPopup = status.root;

  // One overlay with two holders: the controller plays it and refuses taps while it is playing. It
  // is built with the store bar made above, so the bar has to exist first.
  AnimatedStorePurchase* overlay = AnimatedStorePurchase::Build(canvas, store->storeBar.get());
  store->animatedStorePurchase = overlay;
  gui->animatedStorePurchase = overlay;
}

}  // namespace

// A scene already registered under this name is kept. The starter popup is registered in both
// cases.
void StoreScene::Register() {
  if (!engine::SceneManager::HasScene(kName)) engine::SceneManager::RegisterScene(kName, Build);
  StarterPopup::Register();
}

void StoreScene::AddRow(const std::string& name, RowBuilder builder) {
  for (auto& [known, existing] : rows)
    if (known == name) {
      // Replaced in place, so the row keeps its position: with A and B added, adding A again still
      // builds A before B.
      existing = std::move(builder);
      return;
    }
  rows.emplace_back(name, std::move(builder));
}

void StoreScene::Close() {
  StoreManager::Get().sendStoreScreenVisit();
  // With more than one scene loaded the store lies over another, so only the store is unloaded.
  // With one, it is alone and Home is loaded in its place.
  if (engine::SceneManager::LoadedSceneNames().size() > 1) {
    // Runs before the unload is requested.
    StoreHelper::ExecuteEvent();
    engine::SceneManager::UnloadSceneAsync(kName);
  } else {
    engine::SceneManager::LoadSceneAsync("Home");
  }
}

}  // namespace game
