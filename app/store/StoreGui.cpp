/*
 * Tracks which store GUI is current and shows the outcome of grants and purchases. Awake makes a
 * new GUI current and remembers the one before it, and OnDestroy hands the place back. A grant is
 * sorted into coins or bundle by KindOf, then goes to the scene's animation or, failing that, to
 * the result popup.
 */
#include "app/store/StoreGui.h"

#include <algorithm>

#include "engine/core/StaticState.h"
#include "engine/ui/Text.h"

namespace game {

engine::Ref<StoreGui> StoreGui::i;

namespace {
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("StoreGui", [] { StoreGui::i.reset(); });
}  // namespace

void StoreGui::Awake() {
  // The check keeps previous_ from pointing at this same object, which would leave nothing to hand
  // back to.
  if (i.get() != this) previous_ = i;
  ResetStaticTarget();
}

void StoreGui::OnDestroy() {
  // If another GUI has become current since, it keeps its place.
  if (i.get() == this) i = previous_;
}

IGrantAnimation* StoreGui::GrantAnimation() const {
  return dynamic_cast<IGrantAnimation*>(animatedStorePurchase.get());
}

ShopBoxType StoreGui::KindOf(const std::vector<RewardInfo>& rewards) {
  // Coins 100 with another item at count 0 is still Coins, and so is an empty list.
  const bool items = std::any_of(rewards.begin(), rewards.end(),
                                 [](const RewardInfo& r) { return r.ID != ItemIDs::Coins && r.Count > 0; });
  return items ? ShopBoxType::Bundle : ShopBoxType::Coins;
}

void StoreGui::PlayVornaURewardAnimation(const std::vector<RewardInfo>& rewards) {
  const ShopBoxType kind = KindOf(rewards);
  IGrantAnimation* animation = GrantAnimation();
  if (!doAnimations || !animation) {
    ShowPurchaseStatus(kind, true);
    return;
  }
  animation->SettingsSetup(kind, rewards);
  animation->PlayAnimation(kind == ShopBoxType::Bundle);
}

const char* StoreGui::PurchaseStatusText(ShopBoxType kind, bool succeeded) {
  if (!succeeded) return "The purchase did not go through. Nothing was charged.";
  return kind == ShopBoxType::Coins ? "Your coins have been added!" : "Your bundle has been added!";
}

void StoreGui::ShowPurchaseStatus(ShopBoxType kind, bool succeeded) {
  engine::GameObject* popup = purchaseStatusPopup.get();
  if (!popup) return;
  // A popup without the message child is still shown, with whatever text it has.
  if (engine::Transform* message = popup->transform().Find("Body/Message"))
    if (auto* text = message->gameObject()->GetComponent<engine::Text>())
      text->SetText(PurchaseStatusText(kind, succeeded));
  popup->SetActive(true);
}

bool StoreGui::IsPurchaseStatusShowing() const {
  const engine::GameObject* popup = purchaseStatusPopup.get();
  return popup && popup->activeSelf();
}

void StoreGui::RemoveStarterShopBox(ShopBox* /*unused*/) {
  if (ShopBox* box = starterShopBox.get()) engine::Destroy(box->gameObject());
  starterShopBox.reset();
}

}  // namespace game
