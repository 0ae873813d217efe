/*
 * Maps an item id to one of the sprites assigned to this component, with the coin for ids that
 * have no case.
 */
#include "tween/grant/SpriteHolder.h"

namespace game {

std::shared_ptr<engine::Sprite> SpriteHolder::GetSprite(ItemIDs id) const {
  switch (id) {
    case ItemIDs::LookAhead:
      return xraySprite;
    case ItemIDs::FirstClass:
      return spaceSprite;
    case ItemIDs::Revaved:
      return helpingHandSprite;
    case ItemIDs::ZodezazShield:
      return shieldSprite;
    case ItemIDs::Undo:
      return undoSprite;
    case ItemIDs::WildCard:
      return changeLetterSprite;
    case ItemIDs::TripleWord:
      return tripleWordSprite;
    case ItemIDs::Fan:
      return smashSprite;
    // Covers only ids without a case: a listed item whose sprite was never assigned returns null,
    // not the coin.
    default:
      return coinSprite;
  }
}

}  // namespace game
