/*
 * Registers the popup with the running game when enabled and destroys it after the win.
 */
#include "level/presentation/MaxPopupMove.h"

#include "engine/core/GameObject.h"
#include "level/game/GameManager.h"

namespace game {

void MaxPopupMove::OnEnable() {
  GameManager* game = GameManager::instance.get();
  if (!game) return;
  game->SetMaxBox(&transform());
  // Shown again: one wait is enough.
  if (!waitForWin_.isDone()) StopCoroutine(waitForWin_);
  waitForWin_ = StartCoroutine(DestroyAtWin());
}

engine::Routine MaxPopupMove::DestroyAtWin() {
  co_await engine::WaitUntil{[] {
    // Looked up afresh on each check, so a manager that has gone also ends the wait.
    const GameManager* game = GameManager::instance.get();
    return !game || game->GetWonStatus();
  }};
  engine::Destroy(gameObject());
}

}  // namespace game
