/*
 * Takes the player into the game scene: the request fills in the room text and cover, then a
 * coroutine slides the door, waits and loads.
 */
#include "level/presentation/LevelTransition.h"

#include "app/services/AudioManager.h"
#include "engine/core/SceneManager.h"
#include "engine/tweening/Tweens.h"
#include "level/game/LevelServices.h"

namespace game {

void LevelTransition::LoadGameTransition() {
  // The flag is not cleared again here, so one object makes one walk.
  if (walking_) return;
  walking_ = true;
  if (engine::Text* room = hotelRoomNum.get()) room->SetText(RoomText(LevelServices::CurrentLevel()));
  if (engine::GameObject* shown = cover.get()) shown->SetActive(true);
  StartCoroutine(Walk());
}

engine::Routine LevelTransition::Walk() {
  co_await engine::NextFrame{};
  AudioManager* audio = AudioManager::i.get();
  // An id of 0 means no sound was started, and the stop below is then skipped.
  const int walk = audio ? audio->PlayAudio(AudioSettings("revavedWalk", 1.f, 0.f, true, "")) : 0;
  if (engine::GameObject* hotel = hotelObject.get()) engine::Tweens::MoveLocalX(hotel, 0.f, walkSeconds);
  co_await engine::WaitForSeconds{walkSeconds};
  // The walk stops before the load, so it never plays on into the level.
  if (AudioManager* player = AudioManager::i.get(); player && walk) player->StopAudio(walk);
  engine::SceneManager::LoadSceneAsync("Game");
}

}  // namespace game
