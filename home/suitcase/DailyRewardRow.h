#pragma once

#include "engine/core/GameObject.h"

namespace game {

// The daily suitcase's row of the store screen: the box with its two looks and video overlay,
// the suitcase and its shadow, the reward, the blockers, and the tweens of the reveal. It is
// built hidden; the row's controller shows it when the day offers a suitcase.
class DailyRewardRow {
 public:
  // Adds the row to every store screen from now on.
  static void Register();
  // Builds the row under the store's canvas.
  static void Build(engine::GameObject* canvas);
};

}  // namespace game
