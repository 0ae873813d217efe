#include "daily/calendar/DailyPlayer.h"

#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/startup/AppManager.h"

namespace game {

PlayerData* DailyPlayer::Current() {
  // Once the controller runs, its boot makes the data: until then there is none.
  if (AppManager* app = AppManager::i.get()) return app->playerData.get();
  if (PlayerManager* economy = PlayerManager::instance.get()) return &economy->Data();
  return nullptr;
}

}  // namespace game
