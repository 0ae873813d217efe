/*
 * Carries a purchase from the tap on a price to the grant animation. TapBuy stores the box in
 * pending_ and asks; ConfirmPurchase grants it and moves it to granted_; ClosePurchaseStatus takes
 * it from there and plays the animation. CancelPurchase drops it instead. Both fields are handles,
 * so a box destroyed halfway simply ends the flow.
 */
#include "level/store/StoreSceneCode.h"

#include "app/economy/ItemSources.h"
#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/records/ConfigJson.h"
#include "app/store/StoreGui.h"
#include "app/store/StoreManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "platform/assets/Assets.h"

namespace game {

engine::Ref<StoreSceneCode> StoreSceneCode::i;

namespace {
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("StoreSceneCode", [] { StoreSceneCode::i.reset(); });
}  // namespace

std::vector<ShopBundle> StoreSceneCode::LoadBundles() {
  // A result that does not read becomes an empty list, for which Build shows its closed message.
  auto bundles = ReadConfigRecord<std::vector<ShopBundle>>(
      platform::Assets::LoadText("StoreBundles").value_or(""), "the store's bundles");
  return bundles.value_or(std::vector<ShopBundle>{});
}

void StoreSceneCode::GrantPurchase(const ShopBundle& bundle) {
  PlayerManager* economy = PlayerManager::instance.get();
  if (!economy) {
    engine::Debug::LogError("Store - no economy to grant " + bundle.id + " to");
    return;
  }
  economy->AddRewards(bundle.items, ItemSources::CASH_PURCHASE);
  // The starter bundle sets its own flag in the player data; other bundles are noted as bought in
  // the store activity.
  if (bundle.id == "starter")
    economy->Data().SetStarterPackPurchased(true);
  else
    StoreManager::Get().setStoreActivity(bundle.id, true);
}

void StoreSceneCode::Awake() { i = this; }

void StoreSceneCode::OnDestroy() {
  // Clears the handle only if it still points here, so a controller that woke later keeps its
  // place.
  if (i.get() == this) i.reset();
}

void StoreSceneCode::TapBuy(ShopBox* box) {
  // One purchase at a time: with box A waiting for an answer, a tap on box B is ignored until A is
  // confirmed or cancelled.
  if (!box || pending_ || (animatedStorePurchase && animatedStorePurchase->IsPlaying())) return;
  pending_ = box;
  if (engine::Text* message = confirmMessage.get())
    message->SetText("Buy " + box->boxIAP.name + " for " + box->boxIAP.price +
                     "?\nThis store is a stand-in: nothing is charged.");
  if (engine::GameObject* popup = confirmPopup.get()) popup->SetActive(true);
}

void StoreSceneCode::ConfirmPurchase() {
  ShopBox* box = pending_.get();
  // Cleared before the grant, so a second press finds no box and cannot grant twice.
  pending_.reset();
  if (engine::GameObject* popup = confirmPopup.get()) popup->SetActive(false);
  if (!box) return;
  GrantPurchase(box->boxIAP);
  granted_ = box;
  // The bar keeps the old balance: the grant animation counts it up.
  if (StoreGui* gui = StoreGui::i.get()) gui->ShowPurchaseStatus(box->GetShopBoxType(), true);
}

void StoreSceneCode::CancelPurchase() {
  // Records the purchase as not made; without a live box there is nothing to record, but the popup
  // still closes.
  if (ShopBox* box = pending_.get()) StoreManager::Get().setStoreActivity(box->boxIAP.id, false);
  pending_.reset();
  if (engine::GameObject* popup = confirmPopup.get()) popup->SetActive(false);
}

void StoreSceneCode::ClosePurchaseStatus() {
  StoreGui* gui = StoreGui::i.get();
  if (gui && gui->purchaseStatusPopup) gui->purchaseStatusPopup->SetActive(false);
  ShopBox* box = granted_.get();
  // Cleared at once so that a second press does not replay the animation.
  granted_.reset();
  AnimatedStorePurchase* overlay = animatedStorePurchase.get();
  // The animation is skipped when the gui has animations switched off. Without a gui it still
  // plays.
  if (!box || !overlay || (gui && !gui->doAnimations)) return;
  overlay->SettingsSetup(*box);
  overlay->PlayAnimation(box->GetShopBoxType() == ShopBoxType::Bundle);
}

}  // namespace game
