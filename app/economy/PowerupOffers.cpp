/*
 * Turns the remote "powerupOffer" text into bundles, rewards and one analytics event.
 * GetPowerupOfferData fills the file's cached offer, and GetOfferBundle and GetOfferBundleRewards
 * read that cache without loading it, so it must have succeeded before either can find a bundle.
 * SetOfferProperty gathers key and value pairs in offerAnalytics until SendOfferResultsAnalytics
 * sends and empties them. Reset drops both pieces of shared state and is registered with
 * StaticState at start-up.
 */
#include "app/economy/PowerupOffers.h"

#include "app/records/ConfigJson.h"
#include "app/records/LevelInPlay.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "platform/files/OutsideText.h"

namespace game {

AppAnalytics::TextParameters PowerupOffers::offerAnalytics;

namespace {

std::optional<PowerupOfferData> g_offer;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

std::optional<PowerupOfferData> PowerupOffers::GetPowerupOfferData() {
  if (g_offer) return g_offer;
  const std::string text = AppAnalytics::GetFirebaseRCStrValue("powerupOffer");
  if (text.empty()) {
    engine::Debug::LogWarning("Offers - powerupOffer is empty; no offer");
    return std::nullopt;
  }
  auto data = ReadConfigRecord<PowerupOfferData>(text, "powerupOffer");
  if (!data) return std::nullopt;
  std::vector<OfferBundle> usable;
  for (OfferBundle& bundle : data->Bundles) {
    if (bundle.PowerupCount < 0 || bundle.CoinCount < 0) {
      engine::Debug::LogWarning(
          "Offers - powerupOffer bundle '" + platform::OutsideText::ForLog(bundle.BundleId, 40) +
          "' has a negative count (" + std::to_string(bundle.PowerupCount) + " power-ups, " +
          std::to_string(bundle.CoinCount) + " coins); it is left out");
      continue;
    }
    // Moving out of data->Bundles is fine here because the whole list is replaced after the loop.
    usable.push_back(std::move(bundle));
  }
  data->Bundles = std::move(usable);
  if (data->Bundles.empty()) {
    engine::Debug::LogWarning("Offers - powerupOffer has no usable bundle; no offer");
    return std::nullopt;
  }
  // Cached only after every check has passed, so each early return above leaves the cache empty
  // for another try.
  g_offer = std::move(data);
  return g_offer;
}

std::optional<OfferBundle> PowerupOffers::GetOfferBundle(const std::string& offerId) {
  if (!g_offer) return std::nullopt;
  for (const OfferBundle& bundle : g_offer->Bundles)
    if (Contains(bundle.BundleId, offerId)) return bundle;
  return std::nullopt;
}

std::vector<RewardInfo> PowerupOffers::GetOfferBundleRewards(const std::string& bundleId) {
  auto bundle = GetOfferBundle(bundleId);
  if (!bundle) return {};
  std::vector<RewardInfo> rewards{{ItemIDs::Coins, bundle->CoinCount}};
  static const std::pair<const char*, ItemIDs> kWords[] = {{"fan", ItemIDs::Fan},
                                                           {"hammer", ItemIDs::Hammer},
                                                           {"undo", ItemIDs::Undo},
                                                           {"wildcard", ItemIDs::WildCard}};
  for (const auto& [word, item] : kWords) {
    // The word is looked for in the id the caller passed, not in the matched bundle's own
    // BundleId. An id without any of the words yields the coins alone.
    if (Contains(bundleId, word)) {
      rewards.emplace_back(item, bundle->PowerupCount);
      break;
    }
  }
  return rewards;
}

void PowerupOffers::SetOfferProperty(const std::string& key, const std::string& value) {
  for (const auto& entry : offerAnalytics)
    if (entry.first == key) return;
  offerAnalytics.emplace_back(key, value);
}

void PowerupOffers::SendOfferResultsAnalytics(const std::string& results) {
  ILevelInPlay& level = LevelInPlay::Get();
  // Runs before the empty check, so the mark is cleared even when no properties were recorded.
  if (level.Current() && results != "purchaseSuccess") level.TogglePowerupDisplayed(false);
  if (offerAnalytics.empty()) return;
  offerAnalytics.emplace_back("playerAction", results);
  AppAnalytics::LogFirebaseEvent("iap_offerSeen_OutOfPowerup", offerAnalytics, true);
  // SetOfferProperty refuses keys already present, so without this the next offer would keep the
  // old values.
  offerAnalytics.clear();
}

void PowerupOffers::Reset() {
  g_offer.reset();
  offerAnalytics.clear();
}

namespace {
// The variable exists only so that its initialiser runs the registration.
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("PowerupOffers", [] { PowerupOffers::Reset(); });
}  // namespace

}  // namespace game
