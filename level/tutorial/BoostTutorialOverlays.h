#pragma once

namespace game {

// The one-time overlays of the play dialog that introduce a boost ("scoreBoostTut",
// "shieldBoostTut", "tipBoostTut") and the Revaved bonus ("revavedBonusTut"), as object
// templates: a dimmed cover, a card that tells what the boost does, its button and, for the
// bonus, a hand that bobs over the button (the fourth child).
class BoostTutorialOverlays {
 public:
  static void Register();
};

}  // namespace game
