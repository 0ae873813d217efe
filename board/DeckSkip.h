#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

namespace game {

// The skip control.
class DeckSkip : public engine::Behaviour {
 public:
  void ExecuteSkip();
  void TutorialUp();
  // The game manager's skip (it throws the face-up card away and deals the next).
  std::function<void()> skipCard;
};

}  // namespace game
