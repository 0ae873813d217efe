/*
 * Applies the scene switches listed for the current level: EntryFor picks the entry and
 * ToggleObjects sets its targets, changing nothing when no entry matches.
 */
#include "level/game/ObjectToggleHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "level/game/LevelServices.h"

namespace game {

const ObjectToggle* ObjectToggleHelper::EntryFor(const std::vector<ObjectToggle>& toggles, int level) {
  for (const ObjectToggle& toggle : toggles) {
    const std::optional<int> id = engine::ParseInteger<int>(toggle.levelId);
    if (!id) {
      engine::Debug::LogWarning("ObjectToggleHelper: a level id that is no level number: \"" +
                                toggle.levelId.substr(0, 16) + "\"");
      continue;
    }
    // The result points into the caller's vector, so it holds only while that vector is left
    // unchanged.
    if (*id == level) return &toggle;
  }
  return nullptr;
}

void ObjectToggleHelper::ToggleObjects() {
  const ObjectToggle* entry = EntryFor(objectToggles, LevelServices::CurrentLevel());
  if (!entry) return;
  for (const ToggleTarget& toggle : entry->toggleTargets) {
    // A target that is gone is passed over and the rest are still switched.
    if (engine::GameObject* target = toggle.target.get()) target->SetActive(toggle.status);
  }
}

}  // namespace game
