#pragma once
#include <string>
#include <vector>

#include "app/store/ShopBox.h"
#include "app/store/ShopBundle.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "level/store/AnimatedStorePurchase.h"
#include "tween/grant/StoreBar.h"

namespace game {

// The store screen's controller: its boxes, the purchase of one (a confirmation, the grant,
// the result popup) and the grant animation that follows the result.
class StoreSceneCode : public engine::Behaviour {
 public:
  static engine::Ref<StoreSceneCode> i;

  std::vector<engine::Ref<ShopBox>> shopBoxes;
  engine::Ref<StoreBar> storeBar;
  engine::Ref<AnimatedStorePurchase> animatedStorePurchase;
  engine::Ref<engine::GameObject> confirmPopup;
  engine::Ref<engine::Text> confirmMessage;

  // The store's bundles ("config/StoreBundles"); empty, with a log line, when they do not read.
  static std::vector<ShopBundle> LoadBundles();
  // Grants a bought bundle once: its items with the cash-purchase source, the visit's record
  // of it, and the starter offer marked bought when it is the starter bundle.
  static void GrantPurchase(const ShopBundle& bundle);

  void Awake() override;
  void OnDestroy() override;

  // A box's price was tapped: asks to confirm.
  void TapBuy(ShopBox* box);
  // The confirmation's buttons.
  void ConfirmPurchase();
  void CancelPurchase();
  // The result popup's button: hides it, then the grant flies in.
  void ClosePurchaseStatus();

 private:
  engine::Ref<ShopBox> pending_;
  engine::Ref<ShopBox> granted_;
};

}  // namespace game
