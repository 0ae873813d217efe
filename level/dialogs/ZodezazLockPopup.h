#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

// The Zodezaz tip: a grey backdrop with a dialog box that explains the lock, shown one second
// after it is activated, with the board's click blocker off so the player can tap it.
class ZodezazLockPopup final : public engine::Behaviour {
 public:
  void ActivateZodezazLockDialog();
  void TurnOn();
  // The player has read it.
  void Close();

  engine::Ref<engine::GameObject> greyBack;
  engine::Ref<engine::GameObject> dialogBox;
};

}  // namespace game
