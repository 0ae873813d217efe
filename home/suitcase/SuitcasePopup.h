#pragma once

#include "engine/core/GameObject.h"
#include "home/suitcase/AnimatedSliderSuitcase.h"

namespace game {

// Builds the suitcase reward popup (see AnimatedSliderSuitcase for how to open it): the
// darkening background, the closed and the open suitcase and their path, the counter, the
// item template and its slots, the claim text and its tap target, the monthly gift box and the
// extra-coins offer. It is built hidden, over everything built before it under the parent.
class SuitcasePopup {
 public:
  static constexpr const char* kItemTemplate = "Suitcase Reward Item";
  // Registers the popup's object templates (AnimatedSliderSuitcase::kTemplate and the item).
  static void Register();
  static AnimatedSliderSuitcase* Build(engine::GameObject* parent);
};

}  // namespace game
