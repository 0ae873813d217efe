#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace game {

// The heart dialog, shown when PLAY finds no life left: the wait for the next life, and five
// lives now for coins (the store when the coins fall short).
class HeartDialog final : public engine::Behaviour {
 public:
  void OnEnable() override;
  void Update() override;

  void OpenHeartDialog() { dialogOpened.Invoke(); }
  void CancelPurchaseHeart() { heartNotBoughtCallback.Invoke(); }
  void CheckCoins();
  void BuyHeart();
  static int RefillPrice();

  engine::Ref<engine::Text> heartTimer;
  engine::Ref<engine::Text> costToRefillText;
  engine::UIEvent<> heartNotBoughtCallback;
  engine::UIEvent<> heartBoughtCallback;
  engine::UIEvent<> dialogOpened;
};

}  // namespace game
