/*
 * Maps a power-up to its offer word, picture and bundle, and decides whether an offer may be
 * shown. The OfferAllowed without parameters gathers the live settings and player state and hands
 * them to the overload that takes them as arguments; LevelStartCandidates passes through that same
 * gate before it looks at cooldown and stock. No state is kept between calls.
 */
#include "level/powerups/PowerupOffer.h"

#include <algorithm>

#include "app/economy/PlayerData.h"
#include "app/economy/PowerupOffers.h"
#include "level/game/LevelServices.h"

namespace game {

std::optional<OfferBundle> PowerupOffer::BundleFor(ItemIDs id) {
  const std::string word = OfferWord(id);
  // An empty word would be found in every bundle id.
  if (word.empty()) return std::nullopt;
  return PowerupOffers::GetOfferBundle(word);
}

std::string PowerupOffer::OfferWord(ItemIDs id) {
  switch (id) {
    case ItemIDs::Undo:
      return "undo";
    case ItemIDs::WildCard:
      return "wildcard";
    case ItemIDs::Fan:
      return "fan";
    case ItemIDs::Hammer:
      return "hammer";
    default:
      return {};
  }
}

int PowerupOffer::PictureIndex(ItemIDs id) {
  switch (id) {
    case ItemIDs::Fan:
      return 0;
    case ItemIDs::Hammer:
      return 1;
    case ItemIDs::Undo:
      return 2;
    case ItemIDs::WildCard:
      return 3;
    default:
      return -1;
  }
}

bool PowerupOffer::OfferAllowed() {
  return OfferAllowed(PowerupOffers::GetPowerupOfferData(), LevelServices::Player().IsCustomer(),
                      LevelServices::Player().CurrentLevel());
}

bool PowerupOffer::OfferAllowed(const std::optional<PowerupOfferData>& data, bool customer,
                                int currentLevel) {
  // The test of `data` comes first because the later terms read through the optional.
  return data && data->IsActive && !customer && currentLevel >= data->LevelRequirement;
}

std::vector<ItemIDs> PowerupOffer::LevelStartCandidates(const std::optional<PowerupOfferData>& data,
                                                        bool customer, int currentLevel,
                                                        const std::optional<std::string>& lastSeen,
                                                        engine::DateTime now,
                                                        const std::function<int(ItemIDs)>& owned) {
  if (!OfferAllowed(data, customer, currentLevel)) return {};
  if (lastSeen) {
    // With a cooldown of 3 days, an offer seen on the 10th at noon blocks until the 13th at noon
    // and no longer at that exact moment. A negative cooldown counts as 0.
    const engine::DateTime seen = engine::DateTime::ParseStored(*lastSeen).value_or(engine::DateTime{});
    // Dates saturate at the calendar's end, so a huge cooldown cannot wrap around.
    if (seen.AddDays(std::max(0, data->DaysCooldown)) > now) return {};
  }
  std::vector<ItemIDs> candidates;
  for (ItemIDs id : {ItemIDs::Hammer, ItemIDs::Fan, ItemIDs::Undo, ItemIDs::WildCard}) {
    // Without an `owned` callback the stock counts as empty, so all four are candidates.
    if (!owned || owned(id) == 0) candidates.push_back(id);
  }
  return candidates;
}

}  // namespace game
