/*
 * Reads how many of `id` the player owns each time it is enabled, then has the tutorial manager
 * show the count object, or the price object when none are owned or no PlayerManager exists.
 */
#include "level/powerups/PowerupInvChecker.h"

#include "app/economy/PlayerManager.h"
#include "engine/core/Log.h"
#include "level/tutorial/TutorialManager.h"

namespace game {

void PowerupInvChecker::OnEnable() {
  TutorialManager* host = TutorialManager::i.get();
  if (!host) {
    engine::Debug::LogWarning("PowerupInvChecker: no tutorial runs; the " + ItemIDsName(id) +
                              " button is left as it is");
    return;
  }
  const PlayerManager* economy = PlayerManager::instance.get();
  const bool owned = economy && economy->GetItemCount(id) >= 1;
  host->ToggleGameSceneObjects(owned ? targetInv : targetCost, true);
}

}  // namespace game
