#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

// A scene object shown (status true) or hidden on one level.
struct ToggleTarget {
  engine::Ref<engine::GameObject> target;
  bool status = false;
};

// The switches of one level; levelId is the level's number in decimal.
struct ObjectToggle {
  std::string levelId;
  std::vector<ToggleTarget> toggleTargets;
};

// Switches scene objects per level: the first entry of the current level applies.
class ObjectToggleHelper final : public engine::Behaviour {
 public:
  std::vector<ObjectToggle> objectToggles;

  void ToggleObjects();
  // The first entry whose id reads as the level's number; an id that is no number is skipped.
  static const ObjectToggle* EntryFor(const std::vector<ObjectToggle>& toggles, int level);
};

}  // namespace game
