#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/records/ItemIDs.h"
#include "app/records/PowerupOfferData.h"
#include "engine/core/DateTime.h"

namespace game {

// The level's rules of the power-up offer: who may see it and which power-up the level start
// offers. Its settings and its analytics are the app's offer service (PowerupOffers).
class PowerupOffer {
 public:
  // "undo", "wildcard", "fan", "hammer"; empty for an item with no offer.
  static std::string OfferWord(ItemIDs id);
  // The bundle that offers the power-up; none for an item with no offer or before the
  // settings have been read.
  static std::optional<OfferBundle> BundleFor(ItemIDs id);
  // The offer picture: Fan 0, Hammer 1, Undo 2, Wild Card 3; -1 for any other.
  static int PictureIndex(ItemIDs id);
  // Offers are on, the player is no customer and has reached the offers' level.
  static bool OfferAllowed();
  static bool OfferAllowed(const std::optional<PowerupOfferData>& data, bool customer, int currentLevel);
  // The power-ups a level start may offer, in the order they are tried (Hammer, Fan, Undo,
  // Wild Card, each owned none of); empty while the cooldown from the last offer runs. An
  // unreadable stored date never blocks.
  static std::vector<ItemIDs> LevelStartCandidates(const std::optional<PowerupOfferData>& data, bool customer,
                                                   int currentLevel,
                                                   const std::optional<std::string>& lastSeen,
                                                   engine::DateTime now,
                                                   const std::function<int(ItemIDs)>& owned);
};

}  // namespace game
