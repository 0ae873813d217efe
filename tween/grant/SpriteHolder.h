#pragma once
#include <memory>

#include "app/records/ItemIDs.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Sprite.h"

namespace game {

// The icon of each item.
class SpriteHolder : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Sprite> helpingHandSprite, spaceSprite, shieldSprite, xraySprite, undoSprite,
      changeLetterSprite, tripleWordSprite, smashSprite, coinSprite;
  // The coin for anything without an icon of its own (coins, hearts, the hammer).
  std::shared_ptr<engine::Sprite> GetSprite(ItemIDs id) const;
};

}  // namespace game
