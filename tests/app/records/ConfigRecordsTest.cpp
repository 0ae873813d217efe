/*
 * Reads JSON text into the game's configuration records and checks the answers the records give.
 * Literal JSON covers absent members, repeated forms of an item's ID and broken input, for which
 * ReadConfigRecord returns an empty result. The last test feeds the shipped texts through the same
 * reader, so a shipped text that no longer fits its record fails here.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/records/BackgroundImageData.h"
#include "app/records/ConfigJson.h"
#include "app/records/PowerupOfferData.h"
#include "app/records/StarterPackInfo.h"
#include "app/services/AppAnalytics.h"
#include "platform/assets/Assets.h"
#include "tests/support/TestApp.h"

using game::ItemIDs;

// The three entries cover the sentence text given, empty and absent; in the last two cases the
// location's name stands in. The layout check is case-sensitive, so "PostCardOnly" does not count
// as "postCardOnly".
TEST(ConfigRecords, LocationsAnswerTheirSentenceNameAndLayout) {
  auto list = game::ReadConfigRecord<game::BackgroundImageList>(R"({"BackgroundList": [
      {"MinLevel": 21, "BackgroundID": "Banff", "LocationName": "Banff", "InSentence": "the Canadian Rockies"},
      {"MinLevel": 11, "LocationName": "Paris", "InSentence": "", "Layout": "postCardOnly"},
      {"MinLevel": 1, "LocationName": "Kyoto", "Layout": "PostCardOnly"}]})",
                                                                "the location list");
  ASSERT_TRUE(list);
  const auto& l = list->BackgroundList;
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].GetLocationInSentence(), "the Canadian Rockies");
  EXPECT_EQ(l[1].GetLocationInSentence(), "Paris") << "empty InSentence";
  EXPECT_EQ(l[2].GetLocationInSentence(), "Kyoto") << "absent InSentence";
  EXPECT_FALSE(l[0].IsPostCardOnlyLayout());
  EXPECT_TRUE(l[1].IsPostCardOnlyLayout());
  EXPECT_FALSE(l[2].IsPostCardOnlyLayout()) << "the comparison is exact";
  EXPECT_EQ(l[2].BackgroundID, "");
}

// An ID may be written as a number or a name: -2 answers for Coins with 500 and "Undo" for Undo
// with 3. An item that is not in the bundle counts 0, as does any item of a default record.
TEST(ConfigRecords, StarterPackCountsTheFirstEntryOfAnItem) {
  auto pack = game::ReadConfigRecord<game::StarterPackInfo>(
      R"({"showAfterLevel": 10, "bundleItems": [{"ID": -2, "Count": 500}, {"ID": "Undo", "Count": 3},
          {"ID": 100, "Count": 9}]})",
      "starter_pack");
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->showAfterLevel, 10);
  EXPECT_EQ(pack->cooldownTimeHours, 0) << "a missing member stays 0";
  EXPECT_EQ(pack->GetItemCount(ItemIDs::Coins), 500);
  EXPECT_EQ(pack->GetItemCount(ItemIDs::Undo), 3);
  EXPECT_EQ(pack->GetItemCount(ItemIDs::Hammer), 0);
  EXPECT_EQ(game::StarterPackInfo{}.GetItemCount(ItemIDs::Coins), 0);
}

// The four inputs fail in different ways: broken syntax, text where a number belongs, an array in
// place of an object, and an unknown item name. The second argument of the reader is the name that
// the log line carries.
TEST(ConfigRecords, MalformedRecordsGiveNothingAndALogLine) {
  vtest::TestApp app;
  EXPECT_FALSE(game::ReadConfigRecord<game::StarterPackInfo>("{oops", "starter_pack"));
  EXPECT_FALSE(game::ReadConfigRecord<game::StarterPackInfo>(R"({"showAfterLevel": "ten"})", "starter_pack"));
  EXPECT_FALSE(game::ReadConfigRecord<game::PowerupOfferData>(R"([1])", "powerupOffer"));
  EXPECT_FALSE(
      game::ReadConfigRecord<game::StarterPackInfo>(R"({"bundleItems": [{"ID": "Gems"}]})", "starter_pack"));
  EXPECT_TRUE(app.HasLog("Config - starter_pack"));
  EXPECT_TRUE(app.HasLog("Config - powerupOffer"));
}

// The shipped texts read into their records as the game will read them.
TEST(ConfigRecords, ShippedRecordsRead) {
  vtest::TestApp app;
  auto pack = game::ReadConfigRecord<game::StarterPackInfo>(
      game::AppAnalytics::GetFirebaseRCStrValue("starter_pack"), "starter_pack");
  ASSERT_TRUE(pack);
  EXPECT_FALSE(pack->bundleItems.empty());
  EXPECT_GT(pack->GetItemCount(ItemIDs::Coins), 0);
  auto offer = game::ReadConfigRecord<game::PowerupOfferData>(
      game::AppAnalytics::GetFirebaseRCStrValue("powerupOffer"), "powerupOffer");
  ASSERT_TRUE(offer);
  EXPECT_TRUE(offer->IsActive);
  EXPECT_EQ(offer->Bundles.size(), 4u);
  auto locations = game::ReadConfigRecord<game::BackgroundImageList>(
      platform::Assets::LoadText("Locations").value_or(""), "the location list");
  ASSERT_TRUE(locations);
  // The size is asserted first because back() needs a list that is not empty. The last entry
  // starts at level 1, so the lowest level has a location too.
  ASSERT_GE(locations->BackgroundList.size(), 3u);
  EXPECT_EQ(locations->BackgroundList.back().MinLevel, 1);
}
