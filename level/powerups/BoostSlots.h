#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"

namespace game {

class BoostBtn;
class GameManager;
class PlayLevel;
class UpgradeTutHelper;

// The row of boosts on a dialog that starts a level: Vozer Odizu, Revaved and the Zodezaz
// Shield, each a tile with its picture, its owned count or its price, and a check mark once
// chosen; beside each, the locked tile that stands in for it below its unlock level.
class BoostSlots {
 public:
  struct Slot {
    engine::Ref<BoostBtn> boost;
    engine::Button* button = nullptr;
    engine::GameObject* locked = nullptr;
  };
  struct Parts {
    engine::GameObject* root = nullptr;
    Slot score, helpingHand, shield;
  };
  // The row, centred at the point, in the dialog's parent; the buttons choose their boosts.
  static Parts Build(engine::GameObject* parent, engine::Vector2 centre);
  // The dialog's boost tutorials lock and introduce these slots.
  static void Wire(const Parts& parts, UpgradeTutHelper* tutorials);
  // The game manager binds and refreshes them with the other item buttons.
  static void Wire(const Parts& parts, GameManager* game);
  // The Revaved bonus explained: an info button on the dialog's panel (from the bonus's level
  // on) and the help that takes the panel's place until GOT IT; the bonus's introduction
  // presses that button.
  static void BuildBonusHelp(engine::GameObject* dialogRoot, engine::GameObject* panel, PlayLevel* play,
                             UpgradeTutHelper* tutorials);
};

}  // namespace game
