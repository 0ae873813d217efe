#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/records/PowerupOfferData.h"
#include "app/records/RewardInfo.h"
#include "app/services/AppAnalytics.h"

namespace game {

// The power-up offer (remote "powerupOffer"): its bundles, what each grants, and the analytics
// of what the player did with it.
class PowerupOffers {
 public:
  // Read at the first call and kept for the run; an empty, unparsable or unusable text gives
  // none and is tried again next time. Bundles with a negative count are left out.
  static std::optional<PowerupOfferData> GetPowerupOfferData();
  // The first bundle whose BundleId contains offerId; none before the data is read.
  static std::optional<OfferBundle> GetOfferBundle(const std::string& offerId);
  // The bundle's coins, then its power-up (the first of fan, hammer, undo, wildcard found in
  // the id); empty when no bundle matches.
  static std::vector<RewardInfo> GetOfferBundleRewards(const std::string& bundleId);
  // The first value of a key stands until the next send.
  static void SetOfferProperty(const std::string& key, const std::string& value);
  // "iap_offerSeen_OutOfPowerup" with the recorded properties and "playerAction", when any are
  // recorded; a result other than "purchaseSuccess" clears the game scene's offer mark.
  static void SendOfferResultsAnalytics(const std::string& results);

  static AppAnalytics::TextParameters offerAnalytics;
  static void Reset();
};

}  // namespace game
