/*
 * Checks how the keys won in a daily level are spread out and carried to the calendar. The first
 * test covers the slot rule alone; the second wins a level, collects its keys and follows them
 * from the win dialog across the scene change to the month's bar, where the total changes only
 * after they land.
 */
#include <gtest/gtest.h>

#include <string>

#include "daily/calendar/KeysSequence.h"
#include "tests/daily/CalendarFixture.h"

namespace game {
namespace {

using testing_support::CalendarFixture;
using testing_support::HomeFixture;

TEST(KeysSequenceRules, EachCountOfKeysFansOutOverItsOwnSlots) {
  // The slots run from 0 to 6 with 3 in the middle, and key k of n goes to slot 4 - n + 2 * k.
  // Three keys therefore take 1, 3 and 5, always evenly around the centre.
  const std::string expected[] = {"3", "24", "135", "0246"};
  for (int keys = 1; keys <= KeysSequence::kKeys; ++keys) {
    std::string slots;
    for (int key = 0; key < keys; ++key) slots += std::to_string(KeysSequence::SlotFor(keys, key));
    EXPECT_EQ(slots, expected[keys - 1]) << keys;
    // An index one past the last key has no slot, and neither does a count outside 1 to 4; both
    // answer -1.
    EXPECT_EQ(KeysSequence::SlotFor(keys, keys), -1);
  }
  for (int keys : {0, 5, -1}) EXPECT_EQ(KeysSequence::SlotFor(keys, 0), -1) << keys;
}

TEST(KeysSequenceFlow, TheWinsKeysFlyFromItsDialogIntoTheCalendarAndTheLayerGoes) {
  CalendarFixture calendar({30, 500, 5});
  ASSERT_TRUE(calendar.Open());
  ASSERT_TRUE(calendar.PlaySelectedDay());
  calendar.app().RunFor(1.f);
  GameManager::instance->CheckForWin(true);
  // The dialog of all four keys: the goal of the fourth key and the level's score.
  ASSERT_TRUE(calendar.app().RunUntil([] { return CalendarFixture::InGame("DailyCompleteDialog"); }, 6.f));
  EXPECT_EQ(CalendarFixture::GameText("DailyCompleteDialog/Body/Goal"), "1500");
  EXPECT_EQ(CalendarFixture::GameText("DailyCompleteDialog/Body/Score"),
            std::to_string(LevelServices::dailyChallengeEndData.score));
  EXPECT_EQ(CalendarFixture::GameText("DailyCompleteDialog/Body/BestWord").rfind("Your best word: ", 0), 0u);
  EXPECT_EQ(HomeFixture::Events("daily_challenge_end"), 0);
  // The reference is taken while the game scene is alive. It does not keep the layer in being, and
  // turns false once the layer is destroyed, which the end of the test relies on.
  const engine::Ref<KeysSequence> layer = KeysSequence::Of(*GameManager::instance);
  ASSERT_TRUE(layer);
  calendar.app().Tap(CalendarFixture::GameObjectAt("DailyCompleteDialog/Body/CollectKeysButton"));
  // The second tap must do nothing: the level's end is still logged once.
  calendar.app().Tap(CalendarFixture::GameObjectAt("DailyCompleteDialog/Body/CollectKeysButton"));
  EXPECT_EQ(HomeFixture::Events("daily_challenge_end"), 1);
  // The calendar loads under the flying keys; they land on its key and fill the bar.
  ASSERT_TRUE(calendar.home.boot.RunUntilScene("Calendar", 6.f));
  EXPECT_TRUE(DailyManager::keysArriving);
  EXPECT_EQ(CalendarFixture::TextOf("KeysPanel/TotalKeys"), "0");
  ASSERT_TRUE(calendar.app().RunUntil([] { return !DailyManager::keysArriving; }, 6.f));
  ASSERT_TRUE(calendar.app().RunUntil([] { return !CalendarFixture::Blocked(); }, 6.f));
  EXPECT_EQ(CalendarFixture::TextOf("KeysPanel/TotalKeys"), "4");
  EXPECT_EQ(CalendarFixture::Look(CalendarFixture::kToday), "done");
  // The earned keys are used up on landing, so they are not left to be added again.
  EXPECT_EQ(DailyManager::keysEarned, 0);
  calendar.app().RunFrames(2);
  EXPECT_FALSE(layer);  // the keys' layer is gone with its flight
}

}  // namespace
}  // namespace game
