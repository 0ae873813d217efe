#include <gtest/gtest.h>

#include <algorithm>

#include "daily/calendar/DailyManager.h"
#include "daily/calendar/MonthNames.h"
#include "level/game/LevelServices.h"
#include "platform/settings/SettingsStore.h"
#include "tests/daily/DailyFixture.h"
#include "tests/support/RemoteValues.h"

namespace game {
namespace {

using test::DailyTest;

// A calendar controller on the stored save, showing a month.
DailyManager& Calendar(const std::string& month) {
  auto* manager = engine::CreateObject("Calendar", nullptr)->AddComponent<DailyManager>();
  manager->monthName = month;
  return *manager;
}

using MonthSave = DailyTest;

TEST_F(MonthSave, PlaysAndCollectionsAreStoredInTheSavesOwnFormAndReadBack) {
  DailyManager& calendar = Calendar(MonthNames::Title(2023, 3));
  EXPECT_EQ(calendar.monthName, "March 2023");
  // A first play of the 5th: its record is appended with the cell's tries.
  DailyDay cell(5, 0, 0, false);
  cell.NumTries = 1;
  calendar.AddAttemptToDailyChallenge(cell);
  // Playing again copies only the tries, whatever else the cell holds.
  cell.NumTries = 2;
  cell.KeysEarned = 3;
  cell.Unlocked = true;
  calendar.AddAttemptToDailyChallenge(cell);
  ASSERT_EQ(calendar.save.DailyMonths.size(), 1u);
  ASSERT_EQ(calendar.save.DailyMonths[0].DailyChallenges.size(), 1u);
  const DailyDay& stored = calendar.save.DailyMonths[0].DailyChallenges[0];
  EXPECT_EQ(stored.NumTries, 2);
  EXPECT_EQ(stored.KeysEarned, 0);
  EXPECT_FALSE(stored.Unlocked);

  // Collecting 2 keys with one continue counted in the level: the game scene's records are the
  // calendar's.
  LevelServices::dailyChallengeEndData.numOfContinues = 1;
  LevelServices::keysEarned = 2;
  EXPECT_EQ(DailyManager::keysEarned, 2);
  cell.KeysEarned = 2;
  calendar.AddKeysToDailyChallenge(cell);
  EXPECT_EQ(DailyManager::EndData().numOfContinues, 0);
  // The replay for 3: the 2 come off before it, the 3 go on at its collection.
  calendar.currentMonth().TotalKeys -= 2;
  DailyManager::lastSelectedDay = 5;
  calendar.ResetKeysForDay();
  calendar.SaveMonthAfterSubtract();
  cell.KeysEarned = 3;
  calendar.AddKeysToDailyChallenge(cell);
  calendar.AddUnlockedDayToDailyChallenge(DailyDay(9, 0, 0, false));

  EXPECT_EQ(
      player().DailyChallenge(),
      R"({"DailyMonths":[{"ChallengeMonth":"March 2023","TotalKeys":3,"GiftsEarned":0,"DailyChallenges":[)"
      R"({"Day":5,"KeysEarned":3,"NumTries":2,"Unlocked":false,"numOfContinues":0},)"
      R"({"Day":9,"KeysEarned":0,"NumTries":0,"Unlocked":true,"numOfContinues":0}],"Ver110Update":0}]})");
  // The next calendar reads what was written.
  DailyManager& next = Calendar("March 2023");
  EXPECT_EQ(next.save, calendar.save);
  EXPECT_EQ(next.GetNumberOfTries(5), 2);
  EXPECT_TRUE(next.save.DailyMonths[0].FindDay(9)->Unlocked);
}

TEST_F(MonthSave, AnOlderMonthGetsItsGiftsFromItsKeysOnceWithoutAGrant) {
  player().SetDailyChallenge(
      R"({"DailyMonths":[{"ChallengeMonth":"March 2023","TotalKeys":45,"GiftsEarned":0,"DailyChallenges":[]}]})");
  const int coins = player().NumCoins();
  DailyManager& calendar = Calendar("March 2023");
  EXPECT_EQ(calendar.currentMonth().Ver110Update, 0);
  calendar.SetGrantedGiftValueExistingPlayers(31);
  EXPECT_EQ(calendar.currentMonth().GiftsEarned, 2);
  EXPECT_EQ(calendar.currentMonth().Ver110Update, 1);
  EXPECT_EQ(player().NumCoins(), coins);
  EXPECT_NE(player().DailyChallenge().find(R"("GiftsEarned":2)"), std::string::npos);

  struct Case {
    int keys, days, gift;
  };
  for (const Case& c : {Case{0, 31, 0}, Case{19, 31, 0}, Case{20, 31, 1}, Case{40, 30, 2}, Case{60, 31, 3},
                        Case{123, 31, 3}, Case{124, 31, 4}, Case{112, 28, 4}, Case{200, 28, 4}})
    EXPECT_EQ(DailyMonth::GiftsForKeys(c.keys, c.days), c.gift) << c.keys << " keys in " << c.days << " days";
}

TEST_F(MonthSave, AnUnreadableSaveFallsBackToWhatReadsAndIsKeptAside) {
  struct Case {
    const char* stored;
    std::vector<std::string> months;  // the titles that survive
  };
  const std::string deep = std::string(200, '[') + std::string(200, ']');
  const std::vector<Case> cases = {
      {"not json {", {}},
      {R"({"DailyMonths":5})", {}},
      {R"([1,2])", {}},
      {deep.c_str(), {}},
      // A month with a field of the wrong type goes; the next one stays.
      {R"({"DailyMonths":[{"ChallengeMonth":"March 2023","TotalKeys":"x"},{"ChallengeMonth":"April 2023","TotalKeys":8}]})",
       {"April 2023"}},
      // A count past 32 bits goes with its month.
      {R"({"DailyMonths":[{"ChallengeMonth":"May 2023","TotalKeys":99999999999}]})", {}},
      // A day that is no day goes; the month and its other days stay.
      {R"({"DailyMonths":[{"ChallengeMonth":"June 2023","DailyChallenges":[{"Day":40},{"Day":3,"KeysEarned":2}]}]})",
       {"June 2023"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    platform::Prefs::DeleteKey(DailyManager::kUnreadableSaveKey);
    player().SetDailyChallenge(c.stored);
    DailyManager& calendar = Calendar("June 2023");
    std::vector<std::string> titles;
    for (const DailyMonth& m : calendar.save.DailyMonths) titles.push_back(m.ChallengeMonth);
    EXPECT_EQ(titles, c.months);
    // Nothing is lost: the text stays where it was, and a copy is kept aside for good.
    EXPECT_EQ(player().DailyChallenge(), c.stored);
    EXPECT_EQ(platform::Prefs::GetString(DailyManager::kUnreadableSaveKey), c.stored);
    calendar.AddAttemptToDailyChallenge(DailyDay(1, 0, 0, false));
    EXPECT_EQ(platform::Prefs::GetString(DailyManager::kUnreadableSaveKey), c.stored);
    EXPECT_EQ(SaveMonth::Read(player().DailyChallenge()).FindMonth("June 2023")->FindDay(1)->Day, 1);
    engine::Destroy(calendar.gameObject());
  }
  // Counts out of their range are brought into it.
  const SaveMonth bounded =
      SaveMonth::Read(R"({"DailyMonths":[{"ChallengeMonth":"July 2023","TotalKeys":-5,"GiftsEarned":9,)"
                      R"("DailyChallenges":[{"Day":3,"KeysEarned":7,"NumTries":-1}]}]})");
  ASSERT_EQ(bounded.DailyMonths.size(), 1u);
  EXPECT_EQ(bounded.DailyMonths[0].TotalKeys, 0);
  EXPECT_EQ(bounded.DailyMonths[0].GiftsEarned, 4);
  EXPECT_EQ(bounded.DailyMonths[0].DailyChallenges[0].KeysEarned, 4);
  EXPECT_EQ(bounded.DailyMonths[0].DailyChallenges[0].NumTries, 0);
  // An empty text is no save at all, and nothing is set aside for it.
  bool dropped = true;
  EXPECT_TRUE(SaveMonth::Read("", &dropped).DailyMonths.empty());
  EXPECT_FALSE(dropped);
}

TEST_F(MonthSave, ANegativeGiftCountOrASecondRecordNeverReadsAsFewerGifts) {
  struct Case {
    const char* stored;
    int totalKeys;
    int giftsEarned;
    bool keptAside = false;
  };
  const Case cases[] = {
      // Unknown: the gifts the keys have reached count as given, in the month's own days.
      {R"({"DailyMonths":[{"ChallengeMonth":"March 2023","TotalKeys":45,"GiftsEarned":-1}]})", 45, 2},
      {R"({"DailyMonths":[{"ChallengeMonth":"March 2023","TotalKeys":3,"GiftsEarned":-7}]})", 3, 0},
      {R"({"DailyMonths":[{"ChallengeMonth":"February 2023","TotalKeys":112,"GiftsEarned":-1}]})", 112, 4},
      {R"({"DailyMonths":[{"ChallengeMonth":"March 2023","TotalKeys":112,"GiftsEarned":-1}]})", 112, 3},
      // Two records of a month are one: the most of either holds, the days of both are kept.
      {R"({"DailyMonths":[{"ChallengeMonth":"March 2023","TotalKeys":18,"GiftsEarned":0,)"
       R"("DailyChallenges":[{"Day":2,"KeysEarned":2}]},{"ChallengeMonth":"April 2023","TotalKeys":4},)"
       R"({"ChallengeMonth":"March 2023","TotalKeys":22,"GiftsEarned":1,"DailyChallenges":[{"Day":2,)"
       R"("KeysEarned":4},{"Day":3,"KeysEarned":4,"Unlocked":true}]}]})",
       22, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    bool dropped = false;
    SaveMonth save = SaveMonth::Read(c.stored, &dropped);
    const std::string title = save.DailyMonths.at(0).ChallengeMonth;
    const auto same = std::count_if(save.DailyMonths.begin(), save.DailyMonths.end(),
                                    [&](const DailyMonth& m) { return m.ChallengeMonth == title; });
    EXPECT_EQ(same, 1);
    EXPECT_EQ(save.FindMonth(title)->TotalKeys, c.totalKeys);
    EXPECT_EQ(save.FindMonth(title)->GiftsEarned, c.giftsEarned);
    EXPECT_EQ(dropped, c.keptAside) << "a joined text is kept aside as it was";
  }
  const SaveMonth joined = SaveMonth::Read(cases[4].stored);
  ASSERT_EQ(joined.DailyMonths.size(), 2u);
  const DailyMonth& march = joined.DailyMonths[0];
  ASSERT_EQ(march.DailyChallenges.size(), 2u);
  EXPECT_EQ(march.FindDay(2)->KeysEarned, 4);
  EXPECT_TRUE(march.FindDay(3)->Unlocked);
}

using Gifts = DailyTest;

TEST_F(Gifts, TheRemoteListIsReadOnceARunAndAGiftReportsItsFirstCountOfEachItem) {
  vtest::SetRemoteValue(
      "daily_challenge_rewards",
      R"({"Gifts":[{"giftNum":2023031,"bundleItems":[{"ID":-2,"Count":100},{"ID":100,"Count":2},)"
      R"({"ID":100,"Count":5},{"ID":104,"Count":0}]},{"giftNum":2023034,"bundleItems":[]}]})");
  Calendar("March 2023");
  ASSERT_TRUE(DailyManager::giftList);
  EXPECT_TRUE(app.HasLog("DailyManager - GiftList Loaded"));
  const Gift* gift = DailyManager::giftList->Find(Gift::NumberOf(2023, 3, 1));
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->ChallengeGift(), "100,0,0,0,2,0,0,0");
  EXPECT_EQ(gift->bundleItems.size(), 4u);  // the grant hands on the whole list
  EXPECT_EQ(DailyManager::giftList->Find(2023034)->ChallengeGift(), "0,0,0,0,0,0,0,0");
  // Set once: a later remote value is not read again in this run.
  vtest::SetRemoteValue("daily_challenge_rewards", R"({"Gifts":[{"giftNum":1,"bundleItems":[]}]})");
  Calendar("March 2023");
  EXPECT_NE(DailyManager::giftList->Find(2023031), nullptr);
}

TEST_F(Gifts, AMalformedRemoteListLeavesItUnsetUntilAGoodOneComes) {
  for (const char* text : {"", "not json", "[]", "{}", R"({"Gifts":[]})", R"({"Gifts":{"giftNum":1}})",
                           R"({"Gifts":[{"giftNum":"one","bundleItems":[]}]})",
                           R"({"Gifts":[{"giftNum":1,"bundleItems":[{"ID":101,"Count":1}]}]})",
                           R"({"Gifts":[{"giftNum":1,"bundleItems":[{"ID":-2,"Count":99999999999}]}]})",
                           R"({"Gifts":[{"giftNum":1,"bundleItems":[{"ID":-2,"Count":2000000}]}]})"}) {
    SCOPED_TRACE(text);
    vtest::SetRemoteValue("daily_challenge_rewards", text);
    Calendar("March 2023");
    EXPECT_FALSE(DailyManager::giftList);
  }
  vtest::SetRemoteValue("daily_challenge_rewards",
                        R"({"Gifts":[{"giftNum":7,"bundleItems":[{"ID":3,"Count":1}]}]})");
  Calendar("March 2023");
  ASSERT_TRUE(DailyManager::giftList);
  EXPECT_EQ(DailyManager::giftList->Find(7)->GetItemCount(ItemIDs::ZodezazShield), 1);
}

TEST_F(Gifts, TheShippedDefaultsGiveEveryMonthFourGifts) {
  Calendar("March 2027");
  ASSERT_TRUE(DailyManager::giftList);
  for (int gift = 1; gift <= 4; ++gift)
    EXPECT_NE(DailyManager::giftList->Find(Gift::NumberOf(2027, 3, gift)), nullptr) << gift;
}

}  // namespace
}  // namespace game
