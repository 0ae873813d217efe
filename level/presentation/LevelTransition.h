#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"

namespace game {

// The way into a level: the hotel door with the level's room number slides in while the walk
// plays, then the game scene loads. A second PLAY while the door moves starts nothing more.
class LevelTransition final : public engine::Behaviour {
 public:
  // The cover over the scene while the door comes in; hidden until the walk starts.
  engine::Ref<engine::GameObject> cover;
  engine::Ref<engine::GameObject> hotelObject;
  engine::Ref<engine::Text> hotelRoomNum;
  float walkSeconds = 1.f;

  void LoadGameTransition();
  bool Walking() const { return walking_; }
  static std::string RoomText(int level) { return "ROOM\n" + std::to_string(level); }

 private:
  engine::Routine Walk();
  bool walking_ = false;
};

}  // namespace game
