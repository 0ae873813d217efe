#include "daily/DailyPlayer.h"

#include "app/AppManager.h"
#include "app/PlayerData.h"
#include "app/PlayerManager.h"

namespace game {

PlayerData* DailyPlayer::Current() {
  // Once the controller runs, its boot makes the data: until then there is none.
  if (AppManager* app = AppManager::i.get()) return app->playerData.get();
  if (PlayerManager* economy = PlayerManager::instance.get()) return &economy->Data();
  return nullptr;
}

}  // namespace game
