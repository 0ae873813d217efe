/*
 * Checks how the power-up offer is read from its remote text, turned into rewards and reported.
 * Reward lookups work on an offer read earlier, so GetPowerupOfferData comes before any lookup
 * that expects rewards. The offer and the recorded offer properties sit behind static calls and
 * outlive a single call, so the tests count on starting with neither. Reporting is a separate
 * path: properties are recorded one at a time, and a send joins them into one event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/economy/PowerupOffers.h"
#include "tests/app/EconomyFixture.h"
#include "tests/support/RemoteValues.h"

namespace game::test {
namespace {

using Rewards = std::vector<RewardInfo>;

class PowerupOffersTest : public EconomyTest {};

TEST_F(PowerupOffersTest, TheShippedOfferGrantsCoinsAndItsPowerUp) {
  EXPECT_FALSE(PowerupOffers::GetOfferBundle("undo")) << "nothing before the offer is read";
  auto offer = PowerupOffers::GetPowerupOfferData();
  ASSERT_TRUE(offer);
  EXPECT_TRUE(offer->IsActive);
  ASSERT_EQ(offer->Bundles.size(), 4u);
  // An id selects a bundle whose BundleId contains it, as "hammer" finds "offer_hammer_2". The
  // kind of power-up is then taken from the id asked, not from the bundle found, so "offer_"
  // yields coins alone. Matching is case-sensitive: "Undo" finds no bundle and gives an empty
  // list.
  const std::vector<std::pair<std::string, Rewards>> cases = {
      {"undo", {{ItemIDs::Coins, 100}, {ItemIDs::Undo, 3}}},
      {"offer_wildcard_2", {{ItemIDs::Coins, 100}, {ItemIDs::WildCard, 2}}},
      {"fan", {{ItemIDs::Coins, 100}, {ItemIDs::Fan, 2}}},
      {"hammer", {{ItemIDs::Coins, 100}, {ItemIDs::Hammer, 2}}},
      {"offer_", {{ItemIDs::Coins, 100}}},  // the first bundle, but no power-up word in the id asked
      {"Undo", {}},
      {"gems", {}},
  };
  for (const auto& [id, rewards] : cases) EXPECT_EQ(PowerupOffers::GetOfferBundleRewards(id), rewards) << id;
  EXPECT_EQ(PowerupOffers::GetOfferBundle("hammer")->BundleId, "offer_hammer_2");
}

// The order is that of the checks, not of the words in the id: "combo_undo_fan" grants 4 Fan
// although "undo" stands first in the text.
TEST_F(PowerupOffersTest, TheFirstPowerUpWordDecidesInTheOrderFanHammerUndoWildcard) {
  vtest::SetRemoteValue(
      "powerupOffer",
      R"({"IsActive":true,"Bundles":[{"BundleId":"combo_undo_fan","PowerupCount":4,"CoinCount":9},
                            {"BundleId":"combo_wildcard_hammer","PowerupCount":1}]})");
  ASSERT_TRUE(PowerupOffers::GetPowerupOfferData());
  EXPECT_EQ(PowerupOffers::GetOfferBundleRewards("combo_undo_fan"),
            (Rewards{{ItemIDs::Coins, 9}, {ItemIDs::Fan, 4}}));
  EXPECT_EQ(PowerupOffers::GetOfferBundleRewards("combo_wildcard_hammer"),
            (Rewards{{ItemIDs::Coins, 0}, {ItemIDs::Hammer, 1}}))
      << "a missing coin count is 0";
}

TEST_F(PowerupOffersTest, AHostileRemoteOfferGivesNoOfferWithALogLineAndIsTriedAgain) {
  struct Case {
    std::string text;
    std::string log;
  };
  const std::vector<Case> cases = {
      {"", "powerupOffer is empty"},
      {"{not json", "powerupOffer is not JSON"},
      {"[1,2]", "powerupOffer does not read"},
      {R"({"IsActive":true})", "no usable bundle"},
      {R"({"Bundles":[{"BundleId":"offer_undo_1","PowerupCount":"three"}]})", "powerupOffer does not read"},
      {R"({"Bundles":[{"BundleId":"offer_undo_1","PowerupCount":99999999999}]})",
       "powerupOffer does not read"},
      {R"({"Bundles":[{"BundleId":"offer_undo_1","PowerupCount":-3,"CoinCount":100}]})",
       "has a negative count"},
      {R"({"Bundles":[{"BundleId":"offer_undo_1","PowerupCount":3,"CoinCount":-100}]})",
       "has a negative count"},
  };
  // A failed read must keep nothing; a kept result would stop the next text from being parsed, and
  // its own log line would not appear.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    vtest::SetRemoteValue("powerupOffer", c.text);
    EXPECT_FALSE(PowerupOffers::GetPowerupOfferData());
    EXPECT_TRUE(PowerupOffers::GetOfferBundleRewards("undo").empty());
    EXPECT_TRUE(app.HasLog(c.log));
  }
  // Both bundles match "undo", so the 50 coins expected below show that the first was dropped
  // rather than passed over by the lookup. The text has no IsActive, which does not keep an offer
  // from being read.
  vtest::SetRemoteValue("powerupOffer",
                        R"({"Bundles":[{"BundleId":"offer_undo_1","PowerupCount":-3,"CoinCount":100},
                                       {"BundleId":"offer_undo_2","PowerupCount":2,"CoinCount":50}]})");
  ASSERT_TRUE(PowerupOffers::GetPowerupOfferData()) << "a good text later is read";
  EXPECT_EQ(PowerupOffers::GetOfferBundleRewards("undo"), (Rewards{{ItemIDs::Coins, 50}, {ItemIDs::Undo, 2}}))
      << "only the bundle with a negative count is left out";
  vtest::SetRemoteValue("powerupOffer", "{not json");
  EXPECT_TRUE(PowerupOffers::GetPowerupOfferData()) << "once read, the offer is kept for the run";
}

// Parameters keep the order in which they were recorded, followed by the action and the inventory.
// A second value for a known name is dropped, so Undo stays and Fan is ignored.
TEST_F(PowerupOffersTest, TheOfferEventCarriesTheFirstValueOfEachPropertyThenThePlayersAction) {
  PowerupOffers::SendOfferResultsAnalytics("refused");
  EXPECT_TRUE(EventNames().empty()) << "nothing recorded, nothing sent";
  PowerupOffers::SetOfferProperty("powerupType", "Undo");
  PowerupOffers::SetOfferProperty("triggeredBy", "outOfPowerup");
  PowerupOffers::SetOfferProperty("powerupType", "Fan");
  PowerupOffers::SendOfferResultsAnalytics("refused");
  ASSERT_EQ(EventNames(), std::vector<std::string>{"iap_offerSeen_OutOfPowerup"});
  EXPECT_EQ(Params(*LastEvent("iap_offerSeen_OutOfPowerup")),
            (std::vector<std::string>{"powerupType=Undo", "triggeredBy=outOfPowerup", "playerAction=refused",
                                      "inventory=" + pm().GetInventoryString()}));
  PowerupOffers::SendOfferResultsAnalytics("refused");
  EXPECT_EQ(EventNames().size(), 1u) << "the properties were cleared by the send";
}

TEST_F(PowerupOffersTest, InALevelOnlyAPurchaseLeavesTheOfferMarkAsItIs) {
  PowerupOffers::SendOfferResultsAnalytics("refused");
  EXPECT_EQ(level.offerMarksCleared, 0) << "no level, no game scene to tell";
  InLevel(22);
  PowerupOffers::SetOfferProperty("powerupType", "Hammer");
  PowerupOffers::SendOfferResultsAnalytics("purchaseSuccess");
  EXPECT_EQ(level.offerMarksCleared, 0);
  EXPECT_EQ(EventNames().size(), 1u) << "a purchase is still reported";
  // A result other than a purchase clears the mark in the running level. No property is recorded
  // for this send, so the clearing does not depend on new ones.
  PowerupOffers::SendOfferResultsAnalytics("refused");
  EXPECT_EQ(level.offerMarksCleared, 1);
}

}  // namespace
}  // namespace game::test
