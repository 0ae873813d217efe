/*
 * Pins down the item catalogue and the reading of rewards from JSON. The catalogue test compares
 * order, IDs and image names with a fixed list, then shows that lookups hand out the shared
 * entries. The second test turns IDs into names and back, and parses rewards whose ID is a number
 * or a name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/economy/Items.h"
#include "app/records/RewardInfo.h"
#include "engine/core/Json.h"

using game::ItemIDs;
using game::Items;

TEST(Items, TheCatalogueListsElevenItemsInItsOrderAndFindsTheFirstById) {
  const std::vector<std::pair<ItemIDs, std::string>> expected = {
      {ItemIDs::Hearts, "heart"},      {ItemIDs::Coins, "coins"},
      {ItemIDs::LookAhead, "xray"},    {ItemIDs::ZodezazShield, "shield"},
      {ItemIDs::FirstClass, "score"},  {ItemIDs::Revaved, "helpingHand"},
      {ItemIDs::Undo, "undo"},         {ItemIDs::WildCard, "cardSwap"},
      {ItemIDs::TripleWord, "word3x"}, {ItemIDs::Fan, "smash"},
      {ItemIDs::Hammer, "hammer"},
  };
  ASSERT_EQ(Items::AllItems.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Items::AllItems[i].ID, expected[i].first) << i;
    EXPECT_EQ(Items::AllItems[i].ImageName, expected[i].second) << i;
    EXPECT_TRUE(Items::AllItems[i].SoundName.empty());
  }
  // 101 is a gap in the numbering, so it has no entry, no name and no valid ID.
  EXPECT_EQ(Items::Find(static_cast<ItemIDs>(101)), nullptr);
  EXPECT_FALSE(game::IsItemID(101));
  // Entries are shared: a cost written through one reader is seen by the next.
  auto* undo = Items::Find(ItemIDs::Undo);
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->NamePlural, "Undos");
  // The catalogue is shared by the whole process, so the old cost is put back at the end for the
  // tests that follow.
  const int base = undo->Cost;
  undo->Cost = 12;
  // Index 6 is Undo in the list above, reached here without Find.
  EXPECT_EQ(Items::AllItems[6].Cost, 12);
  undo->Cost = base;
}

TEST(Items, MemberNamesRoundTripAndRewardsReadANumberOrAName) {
  for (const auto& item : Items::AllItems) {
    EXPECT_EQ(game::ItemIDsFromName(game::ItemIDsName(item.ID)), item.ID);
  }
  EXPECT_EQ(game::ItemIDsName(static_cast<ItemIDs>(101)), "");
  EXPECT_FALSE(game::ItemIDsFromName("undo")) << "names compare exactly";

  auto list = engine::Json::parse(R"([{"ID": 100, "Count": 3}, {"ID": "Coins", "Count": 50}, {"Count": 1}])")
                  .get<std::vector<game::RewardInfo>>();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], game::RewardInfo(ItemIDs::Undo, 3));
  EXPECT_EQ(list[1], game::RewardInfo(ItemIDs::Coins, 50));
  // Without an ID the value stays 0, which is LookAhead.
  EXPECT_EQ(list[2], game::RewardInfo(ItemIDs::LookAhead, 1)) << "a missing member stays at 0";
  // An unknown name, an unused number and one beyond 32 bits all throw. 4294967396 is 2^32 + 100
  // and would turn into Undo if it were cut to 32 bits.
  for (const char* bad :
       {R"({"ID": "Gems", "Count": 1})", R"({"ID": 101, "Count": 1})", R"({"ID": 4294967396})"})
    EXPECT_THROW(engine::Json::parse(bad).get<game::RewardInfo>(), std::exception) << bad;

  auto daily = engine::Json::parse(R"({"Reward": {"ID": -1, "Count": 2}, "Probability": 12.5})")
                   .get<game::RewardInfoData>();
  EXPECT_EQ(daily.Reward, game::RewardInfo(ItemIDs::Hearts, 2));
  EXPECT_FLOAT_EQ(daily.Probability, 12.5f);
}
