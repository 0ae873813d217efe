/*
 * Instantiates the template registered for the location changer, adds the airplane overlay, and
 * hands both to the game manager.
 */
#include "level/GameLocation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "level/GameManager.h"
#include "level/LocationChanger.h"
#include "tween/AirplaneFlyby.h"
#include "tween/FlybyScene.h"

namespace game {

void GameLocation::Build(engine::GameObject* canvas, GameManager* game) {
  // When nothing is instantiated, locationChanger keeps its value.
  if (engine::GameObject* location = engine::Instantiate(ILocationChanger::kTemplate, &canvas->transform()))
    game->locationChanger = dynamic_cast<engine::Component*>(location->GetComponent<ILocationChanger>());
  game->airplaneFlyby = FlybyScene::BuildOverlay(canvas);
}

}  // namespace game
