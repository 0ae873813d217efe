#pragma once
#include "engine/core/GameObject.h"

namespace game {

// Builds the travelogue popup, hidden, with its cards, and the home screen's button that opens it.
class TravelogueView {
 public:
  static void Build(engine::GameObject* canvas);
  // One chapter card: child 0 its frame, child 1 its parts in the travelogue's order (picture,
  // chapter badge, reached mark, levels, pin with the current mark, lock, name, subtitle, veil).
  static engine::GameObject* Card(engine::GameObject* parent);
  static engine::GameObject* ComingSoon(engine::GameObject* parent);
};

}  // namespace game
