/*
 * Creates the location changer and the airplane overlay, links them and stores both on the
 * GameManager; canvas and game must not be null.
 */
#include "level/presentation/GameLocation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "level/game/GameManager.h"
#include "level/presentation/LocationChanger.h"
#include "tween/flyby/AirplaneFlyby.h"
#include "tween/flyby/FlybyScene.h"

namespace game {

void GameLocation::Build(engine::GameObject* canvas, GameManager* game) {
  AirplaneFlyby* flyby = nullptr;
  ILocationChanger* changer = nullptr;
  if (engine::GameObject* location = engine::Instantiate(ILocationChanger::kTemplate, &canvas->transform()))
    changer = location->GetComponent<ILocationChanger>();
  flyby = FlybyScene::BuildOverlay(canvas);
  if (changer) changer->SetFlyby(flyby);
  // With no template instance or no changer on it, this stores null, and the airplane is still
  // built and stored.
  game->locationChanger = dynamic_cast<engine::Component*>(changer);
  game->airplaneFlyby = flyby;
}

}  // namespace game
