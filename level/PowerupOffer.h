#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ItemIDs.h"
#include "app/PowerupOfferData.h"
#include "engine/core/DateTime.h"

namespace game {

// The rules of the power-up offer: its settings (remote "powerupOffer"), who may see it,
// which power-up the level start offers, and the offer's analytics properties.
class PowerupOffer {
 public:
  // The settings; none when the remote value is missing or does not read.
  static std::optional<PowerupOfferData> Data();
  // The first bundle whose id holds the word.
  static std::optional<OfferBundle> Bundle(const PowerupOfferData& data, const std::string& word);
  // "undo", "wildcard", "fan", "hammer"; empty for an item with no offer.
  static std::string OfferWord(ItemIDs id);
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

  // The offer's analytics: the first value of a key stays until the result is sent.
  static void SetOfferProperty(const std::string& key, const std::string& value);
  static const std::map<std::string, std::string>& Properties();
  // Sends the properties with the player's answer as one event and clears them; nothing is
  // sent when none is recorded.
  static void SendOfferResultsAnalytics(const std::string& results);
};

}  // namespace game
