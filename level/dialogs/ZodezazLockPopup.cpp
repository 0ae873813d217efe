/*
 * Shows the lock tip in two steps, first the object itself and then, by a delayed call, its
 * backdrop and box.
 */
#include "level/dialogs/ZodezazLockPopup.h"

#include "engine/tweening/Tweens.h"
#include "level/game/GameManager.h"

namespace game {

void ZodezazLockPopup::ActivateZodezazLockDialog() {
  gameObject()->SetActive(true);
  // The tip may go during the delay, so the call checks the Ref first.
  engine::Ref<ZodezazLockPopup> self(this);
  engine::Tweens::DelayedCall(gameObject(), 1.f, [self] {
    if (ZodezazLockPopup* tip = self.get()) tip->TurnOn();
  });
}

void ZodezazLockPopup::TurnOn() {
  if (engine::GameObject* grey = greyBack.get()) grey->SetActive(true);
  if (engine::GameObject* box = dialogBox.get()) box->SetActive(true);
  if (GameManager* game = GameManager::instance.get()) game->ToggleClickBlocker(false);
}

// The object goes inactive last, after its parts, ready for another activation.
void ZodezazLockPopup::Close() {
  if (engine::GameObject* grey = greyBack.get()) grey->SetActive(false);
  if (engine::GameObject* box = dialogBox.get()) box->SetActive(false);
  gameObject()->SetActive(false);
}

}  // namespace game
