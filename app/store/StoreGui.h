#pragma once
#include <functional>
#include <vector>

#include "app/records/RewardInfo.h"
#include "app/store/IGrantAnimation.h"
#include "app/store/ShopBox.h"
#include "app/store/ShopBoxType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// The store GUI of the scene in front: the store screen's while it is open, else the scene's
// own. Each scene that opens the store makes its own current again when the store closes. It
// owns the scene's grant animation and its starter shop box.
class StoreGui : public engine::Behaviour {
 public:
  static engine::Ref<StoreGui> i;

  // Blocks input while the store is busy; used by the store screen.
  engine::Ref<engine::GameObject> storeBlocker;
  // The store screen's result popup: shown with a message, hidden by its own button.
  engine::Ref<engine::GameObject> purchaseStatusPopup;
  // The scene's grant animation (a behaviour that is an IGrantAnimation); may be unset.
  engine::Ref<engine::Behaviour> animatedStorePurchase;
  // Whether grants are animated.
  bool doAnimations = true;
  engine::Ref<ShopBox> starterShopBox;
  bool stillPlayAnimation = false;

  void Awake() override;
  // Hands the current store GUI back to the one it took over from (the scene below), when that
  // one is still there.
  void OnDestroy() override;
  // Makes this the current store GUI.
  void ResetStaticTarget() { i = this; }

  // The grant animation, or null when the scene has none.
  IGrantAnimation* GrantAnimation() const;
  // Shows rewards granted outside the store (a video lesson's) arriving: coins alone when no
  // item other than coins has a count above 0, else a bundle. Without animations (or without an
  // animation in the scene) the result popup says so instead.
  void PlayVornaURewardAnimation(const std::vector<RewardInfo>& rewards);
  // The result popup for a grant of that kind.
  void ShowPurchaseStatus(ShopBoxType kind, bool succeeded);
  bool IsPurchaseStatusShowing() const;
  // The text the result popup shows.
  static const char* PurchaseStatusText(ShopBoxType kind, bool succeeded);
  // The kind of a grant of these rewards.
  static ShopBoxType KindOf(const std::vector<RewardInfo>& rewards);

  ShopBox* GetStarterShopBox() const { return starterShopBox.get(); }
  void SetStarterShopBox(ShopBox* box) { starterShopBox = box; }
  // Destroys the starter box's object; the argument is not used.
  void RemoveStarterShopBox(ShopBox* unused);

 private:
  engine::Ref<StoreGui> previous_;
};

}  // namespace game
