#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// The hook a tutorial step's button or event calls to play the wild card for the player.
class EventHelper final : public engine::Behaviour {
 public:
  void RunWildCardTutorial(const std::string& letter);
};

}  // namespace game
