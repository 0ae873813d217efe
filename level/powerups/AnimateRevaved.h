#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

// The Revaved figure's short walks: across to a target and on off the far side, or up from the
// deck to a target, where it shrinks away. Each walk takes the next of its targets in turn.
class AnimateRevaved : public engine::Behaviour {
 public:
  void AnimateToTarget();
  void AnimateFromDeck();

  engine::Ref<engine::GameObject> revaved;
  std::vector<engine::Ref<engine::Transform>> targets;
  int currentIndex = 0;
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> startSpline, endSpline;
  engine::Ref<engine::Transform> deckPos;
  // How far below its target the figure stops.
  float adjustment = 0;

 private:
  // The target at currentIndex, which then moves on (back to the first after the last).
  bool NextTarget();
  void Hide();
};

}  // namespace game
