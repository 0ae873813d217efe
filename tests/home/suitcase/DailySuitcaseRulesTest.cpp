// The daily suitcase's rules: what a day offers, the weighted draw and its analytics text.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "home/suitcase/DailyRewardRules.h"

namespace game {
namespace {

using Offer = DailyRewardRules::Offer;

// Checks the suitcase rules as plain function calls, with no app or scene, so each case is just
// its inputs and the expected answer. Decide picks the day's offer, ReadList turns the remote text
// into entries, Draw picks one for a given number, and DelimitedString writes the result for
// analytics. This helper builds one entry of the list that Draw walks.
RewardInfoData Entry(ItemIDs id, int count, float probability) {
  return {RewardInfo(id, count), probability};
}

TEST(DailySuitcaseRules, TheDayOffersTheFreeSuitcaseThenTheBonusThenNothing) {
  // Dates are whole numbers written year, month, day, so comparing them as numbers orders them as
  // dates; 0 stands for never taken.
  const int today = 20260314;
  const struct {
    int level, lastDaily, lastBonus;
    Offer offer;
    const char* why;
  } cases[] = {
      {8, 0, 0, Offer::Daily, "at the reveal level, never opened"},
      {7, 0, 0, Offer::None, "one level below the reveal level"},
      {20, 20260313, 20260313, Offer::Daily, "yesterday's suitcases are done: a new day"},
      {20, today, 20260313, Offer::Bonus, "free one taken today"},
      {20, today, today, Offer::None, "both taken today"},
      {20, 20260315, 0, Offer::None, "the clock was set back past the last free suitcase"},
      {20, today, 20260315, Offer::None, "the clock was set back past the last bonus"},
  };
  // The 8 is the reveal level, which itself already qualifies.
  for (const auto& c : cases)
    EXPECT_EQ(DailyRewardRules::Decide(c.level, 8, today, c.lastDaily, c.lastBonus), c.offer) << c.why;
}

TEST(DailySuitcaseRules, TheDrawStopsAtTheFirstEntryWhoseRunningSumReachesIt) {
  // The running sums are 50 and 100, so a draw of 50 stops at the coins and 50.001 moves on to the
  // second entry.
  const std::vector<RewardInfoData> halves = {Entry(ItemIDs::Coins, 25, 50), Entry(ItemIDs::Undo, 2, 50)};
  const std::vector<RewardInfoData> zeroFirst = {Entry(ItemIDs::Hammer, 1, 0), Entry(ItemIDs::Fan, 1, 100)};
  // The sums reach 60 and 90, so a draw of 95 passes both entries and gives nothing.
  const std::vector<RewardInfoData> short90 = {Entry(ItemIDs::Coins, 25, 60), Entry(ItemIDs::Undo, 2, 30)};
  const std::vector<RewardInfoData> lookAhead = {Entry(ItemIDs::LookAhead, 3, 100)};
  const std::vector<RewardInfoData> unknown = {Entry(static_cast<ItemIDs>(77), 3, 100)};
  const struct {
    const std::vector<RewardInfoData>* list;
    float r;
    std::optional<RewardInfo> drawn;
    const char* why;
  } cases[] = {
      {&halves, 50, RewardInfo(ItemIDs::Coins, 25), "equality goes to the earlier entry"},
      {&halves, 50.001f, RewardInfo(ItemIDs::Undo, 2), "just past it, the next"},
      {&halves, 100, RewardInfo(ItemIDs::Undo, 2), "100 reaches the last when the sum is 100"},
      {&zeroFirst, 0, RewardInfo(ItemIDs::Hammer, 1), "0 takes the first even at chance 0"},
      {&short90, 95, std::nullopt, "chances adding up to less than the draw"},
      {&lookAhead, 10, RewardInfo(ItemIDs::ZodezazShield, 3), "Look Ahead is given as the shield"},
      {&unknown, 10, std::nullopt, "an item without a catalogue entry"},
  };
  for (const auto& c : cases) EXPECT_EQ(DailyRewardRules::Draw(*c.list, c.r), c.drawn) << c.why;
  EXPECT_EQ(DailyRewardRules::Draw({}, 0), std::nullopt) << "an empty list";
}

TEST(DailySuitcaseRules, TheRemoteListIsReadInOrderAndBadEntriesAreLeftOut) {
  // Three of the five entries drop out: a negative count, a negative probability and a count too
  // large for a 32-bit integer. The first and last remain, in order. ID 0 is still Look Ahead
  // here; turning it into the shield is left to Draw.
  const auto list = DailyRewardRules::ReadList(R"([{"Reward":{"ID":-2,"Count":25},"Probability":30},)"
                                               R"({"Reward":{"ID":100,"Count":-4},"Probability":30},)"
                                               R"({"Reward":{"ID":105,"Count":1},"Probability":-1},)"
                                               R"({"Reward":{"ID":102,"Count":99999999999},"Probability":5},)"
                                               R"({"Reward":{"ID":0,"Count":1},"Probability":20}])");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Reward, RewardInfo(ItemIDs::Coins, 25));
  EXPECT_EQ(list[1].Reward, RewardInfo(ItemIDs::LookAhead, 1));
  EXPECT_FLOAT_EQ(list[1].Probability, 20);
  // Empty text, an object in place of the array, a cut-off array and plain words each give an
  // empty list.
  for (const char* bad : {"", "{\"Reward\":1}", "[1,2", "not json"})
    EXPECT_TRUE(DailyRewardRules::ReadList(bad).empty()) << bad;
}

TEST(DailySuitcaseRules, TheAnalyticsTextPutsTheCountInTheItemsPlace) {
  // There are eight places: coins take the first, the shield the second and the fan the last.
  // Hearts have no place, so their text is all zeros.
  EXPECT_EQ(DailyRewardRules::DelimitedString(ItemIDs::Coins, 50), "50,0,0,0,0,0,0,0");
  EXPECT_EQ(DailyRewardRules::DelimitedString(ItemIDs::ZodezazShield, 2), "0,2,0,0,0,0,0,0");
  EXPECT_EQ(DailyRewardRules::DelimitedString(ItemIDs::Fan, 1), "0,0,0,0,0,0,0,1");
  EXPECT_EQ(DailyRewardRules::DelimitedString(ItemIDs::Hearts, 3), "0,0,0,0,0,0,0,0");
}

}  // namespace
}  // namespace game
