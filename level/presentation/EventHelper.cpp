/*
 * Passes the letter to the current GameManager's wild card power-up, and does nothing when there
 * is no manager.
 */
#include "level/presentation/EventHelper.h"

#include "level/game/GameManager.h"

namespace game {

void EventHelper::RunWildCardTutorial(const std::string& letter) {
  if (GameManager* game = GameManager::instance.get()) game->WildCardPowerUp(letter);
}

}  // namespace game
