#pragma once
#include <string>

#include "app/records/ItemIDs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "tween/grant/AnimatedCoinComponent.h"
#include "tween/grant/AnimatedPowerupComponent.h"
#include "tween/grant/AnimatedTextPopComponent.h"

namespace game {

// Builders of the pieces a grant flies, in the game's style, with their tweens in the order the
// grant animations look them up. Centres are in canvas units (1080 x 1920), as in the UI kit.
// A piece's fly path goes under `paths`, an object that lies exactly over the piece's parent,
// so the path and the piece share one local space; it ends 800 units above the piece until a
// grant aims it at its target.
struct GrantPieces {
  // A coin, hidden: spin, scale-up, flight, fade-in, fade-out.
  static AnimatedCoinComponent* Coin(const std::string& name, engine::GameObject* coins,
                                     engine::GameObject* paths, engine::Vector2 centre);
  // A power-up icon with its amount label, at zero scale: scale-up, flight, fade-out.
  static AnimatedPowerupComponent* Powerup(const std::string& name, engine::GameObject* powerups,
                                           engine::GameObject* paths, engine::Vector2 centre, ItemIDs item);
  // An amount text pop ("+250"), with a picture when an address is given.
  static AnimatedTextPopComponent* TextPop(const std::string& name, engine::GameObject* parent,
                                           engine::Vector2 centre, const std::string& text,
                                           const std::string& picture = "");
  // The address of an item's icon ("undo"); the coins' icon for an id without one.
  static std::string ItemIcon(ItemIDs item);

  static constexpr float kCoinSize = 110;
  static constexpr float kPowerupSize = 150;
  static constexpr float kCoinFlightSeconds = 0.8f;
  static constexpr float kPowerupFlightSeconds = 0.9f;
};

}  // namespace game
