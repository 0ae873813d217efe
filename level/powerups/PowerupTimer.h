#pragma once

#include <string>

#include "app/records/ItemIDs.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

class PowerUpBtn;

// The countdown under a power-up button while a mission reward makes its first use in each
// level free: the time left on the reward's timer, refreshed every frame. When the timer is
// gone it hides itself, the free use ends, and the button shows its count or price again.
class PowerupTimer : public engine::Behaviour {
 public:
  void EnableRewardTimer(ItemIDs itemId);
  void Update() override;

  engine::Ref<engine::Text> rewardExpireText;
  std::string itemIdString;
  // The button it sits under, and the button's caption, which the countdown takes the place of.
  engine::Ref<PowerUpBtn> powerUpBtn;
  engine::Ref<engine::GameObject> caption;

 private:
  void Refresh();
  // A time has been shown since the timer was switched on.
  bool counting_ = false;
};

}  // namespace game
