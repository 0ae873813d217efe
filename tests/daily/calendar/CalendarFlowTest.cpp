/*
 * Drives the calendar scene by taps, from the home screen's button through choosing, unlocking and
 * playing a day, and back again. Each test builds its own fixture with a level, a coin balance
 * and, where needed, a clock, then opens the calendar before touching it. What the screen shows is
 * checked against the stored save, the coins and the analytics events, since a double tap or an
 * early exit could leave these out of step. Waits are tied to scenes, blockers or panels, and a
 * fixed run of time serves where the test expects nothing to happen.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/startup/AppManager.h"
#include "app/store/StoreManager.h"
#include "daily/calendar/CalendarRules.h"
#include "engine/core/Clock.h"
#include "platform/settings/SettingsStore.h"
#include "tests/daily/CalendarFixture.h"
#include "tests/support/SoundRecorder.h"

namespace game {
namespace {

using testing_support::CalendarFixture;
using testing_support::HomeFixture;

constexpr int kToday = CalendarFixture::kToday;

// The steps build on one another: each tap starts from the day and month the previous one left, so
// moving a step changes what the later checks mean.
TEST(CalendarFlow, TheDailyButtonOpensThisMonthWithTodayChosenAndTheDaysToComeClosed) {
  CalendarFixture calendar({30, 500, 5});
  ASSERT_TRUE(calendar.home.ok);
  ASSERT_TRUE(calendar.Open());
  EXPECT_EQ(CalendarFixture::TextOf("CalendarFrame/MonthTitle"), "December 2026");
  EXPECT_EQ(CalendarFixture::TextOf("DayPanel/DayNum"), "27");
  EXPECT_EQ(CalendarFixture::TextOf("DayPanel/KeyNum"), "0");
  EXPECT_TRUE(CalendarFixture::Selected(kToday));
  EXPECT_TRUE(CalendarFixture::PlayShown());
  EXPECT_EQ(CalendarFixture::TextOf("UnderCalendar/Text"),
            "Tap a day to play. Collect Keys, unlock rewards!");
  EXPECT_EQ(CalendarFixture::TextOf("Coins"), "500");
  EXPECT_EQ(platform::Prefs::GetInt("dailyMax", 0), 1);  // the instructions were shown, once

  // Blank cells before and after the month, numbers in it; tomorrow is faint and refuses taps.
  EXPECT_EQ(CalendarFixture::Look(1), "");
  // Cell 1 would be 30 November and cell 33 would be 1 January; both stay empty instead of showing
  // the neighbouring months' days.
  EXPECT_EQ(CalendarFixture::Look(2), "1");
  EXPECT_EQ(CalendarFixture::Look(32), "31");
  EXPECT_EQ(CalendarFixture::Look(33), "");
  EXPECT_TRUE(CalendarFixture::CellGui(33)->IsGreyed());  // blank cells after the month too
  EXPECT_TRUE(CalendarFixture::CellGui(kToday + 1)->IsGreyed());
  // The faint look is an alpha of 100 out of 255, about 0.392; the tolerance absorbs float
  // rounding.
  EXPECT_NEAR(CalendarFixture::CellGui(kToday + 1)->dayText->color().a, 100.f / 255.f, 1e-4f);
  // The tap must change neither the panel's number nor the border, so both are checked after it.
  calendar.Tap(CalendarFixture::Cell(kToday + 1));
  EXPECT_EQ(CalendarFixture::TextOf("DayPanel/DayNum"), "27");
  EXPECT_TRUE(CalendarFixture::Selected(kToday));
  // A past day can be chosen.
  calendar.Tap(CalendarFixture::Cell(11));
  EXPECT_EQ(CalendarFixture::TextOf("DayPanel/DayNum"), "10");
  EXPECT_TRUE(CalendarFixture::Selected(11));
  EXPECT_FALSE(CalendarFixture::Selected(kToday));

  // The month before: nothing greyed, nothing chosen; forward leads back to today.
  EXPECT_FALSE(CalendarFixture::Visible("CalendarFrame/MonthForward"));
  // November is wholly in the past, so even its blank cells are not greyed, unlike cell 33 in
  // December.
  calendar.Tap("CalendarFrame/MonthBack");
  EXPECT_EQ(CalendarFixture::TextOf("CalendarFrame/MonthTitle"), "November 2026");
  EXPECT_TRUE(CalendarFixture::Visible("CalendarFrame/MonthForward"));
  EXPECT_FALSE(CalendarFixture::PlayShown());
  for (int cell = 0; cell < CalendarRules::kCells; ++cell)
    EXPECT_FALSE(CalendarFixture::CellGui(cell)->IsGreyed());
  EXPECT_EQ(CalendarFixture::Look(0), "1");  // 1 November 2026 is a Sunday
  // With the first in cell 0, day d sits in cell d - 1, so the 30th is in cell 29 and cell 30 is
  // blank.
  EXPECT_EQ(CalendarFixture::Look(29), "30");
  EXPECT_EQ(CalendarFixture::Look(30), "");
  calendar.Tap("CalendarFrame/MonthForward");
  EXPECT_EQ(CalendarFixture::TextOf("CalendarFrame/MonthTitle"), "December 2026");
  // Today is chosen again without a tap, although the 10th was the last day picked before leaving
  // the month.
  EXPECT_TRUE(CalendarFixture::Selected(kToday));
  EXPECT_TRUE(CalendarFixture::PlayShown());

  // Back home.
  calendar.Tap("BackButton");
  ASSERT_TRUE(calendar.home.boot.RunUntilScene("Home"));
  // A second visit goes straight to the month.
  calendar.home.Tap("DailyChallenge/Unlocked");
  ASSERT_TRUE(calendar.home.boot.RunUntilScene("Calendar"));
  // There is no event to wait for when a panel should stay away, so a second passes to give it the
  // chance to appear.
  calendar.app().RunFor(1.f);
  EXPECT_FALSE(CalendarFixture::Visible("Instructions"));
}

TEST(CalendarFlow, ThePlayButtonClicksUnderTheFinger) {
  CalendarFixture calendar({30, 500, 5});
  ASSERT_TRUE(calendar.Open());
  // Made after the calendar is open, so the clicks on the way in are not counted.
  vtest::SoundRecorder heard;
  calendar.Tap("DayPanel/PlayHolder/PlayButton");
  EXPECT_EQ(heard.Count("buttonClick"), 1);
  EXPECT_TRUE(CalendarFixture::Visible("BoostPrompt"));
}

// Each case names the clock, a limit on back taps and the month where the way back must end.
TEST(CalendarFlow, TheFirstMonthHidesTheWayBackWhateverTheClockSays) {
  struct Case {
    engine::DateTime now;
    int backTaps;
    std::string title;
  };
  const Case cases[] = {
      {engine::DateTime(2022, 10, 5, 10, 0, 0, 0, engine::DateTimeKind::Utc), 5, "August 2022"},
      // A clock set before the first month: the current month alone, no way back.
      {engine::DateTime(2022, 3, 5, 10, 0, 0, 0, engine::DateTimeKind::Utc), 2, "March 2022"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    vtest::TestAppOptions options;
    options.utcNow = c.now;
    CalendarFixture calendar({30, 500, 5}, options);
    ASSERT_TRUE(calendar.Open());
    // From October 2022 two taps reach August, where the button hides and ends the loop; the limit
    // of 5 only bounds it. In the March case no tap should happen, and a button wrongly shown
    // would move the title off March and fail the check.
    for (int tap = 0; tap < c.backTaps && CalendarFixture::Visible("CalendarFrame/MonthBack"); ++tap)
      calendar.Tap("CalendarFrame/MonthBack");
    EXPECT_EQ(CalendarFixture::TextOf("CalendarFrame/MonthTitle"), c.title);
    EXPECT_FALSE(CalendarFixture::Visible("CalendarFrame/MonthBack"));
  }
}

// Follows one day through every place its result is kept: the try saved at the start, the keys
// saved after the win, and the cell, panel and bar that show them.
TEST(CalendarFlow, TodayPlayedToAWinComesBackWithItsKeysOnTheCellAndTheBar) {
  CalendarFixture calendar({30, 500, 5});
  ASSERT_TRUE(calendar.Open());
  calendar.Tap("DayPanel/PlayHolder/PlayButton");
  ASSERT_TRUE(CalendarFixture::Visible("BoostPrompt"));
  EXPECT_EQ(CalendarFixture::TextOf("BoostPrompt/Body/Title"), "Dec 27");
  calendar.Tap("BoostPrompt/Body/PlayHolder/PlayButton");
  // A second tap while the level downloads starts nothing more.
  calendar.Tap("BoostPrompt/Body/PlayHolder/PlayButton");
  ASSERT_TRUE(calendar.ReachGame());
  EXPECT_EQ(GameManager::currentLevelData->dailyChallengeDate, "20261227");
  int downloads = 0;
  // The log is searched because a second download would leave the same game on screen and go
  // unnoticed otherwise.
  for (const auto& [type, line] : calendar.app().logs())
    if (line.find("DownloadDailyPuzzle - DDC - About to download 20261227") != std::string::npos) ++downloads;
  EXPECT_EQ(downloads, 1);
  // The try is saved as the level starts.
  SaveMonth before = CalendarFixture::Saved();
  ASSERT_NE(before.FindMonth("December 2026"), nullptr);
  const DailyDay* started = before.FindMonth("December 2026")->FindDay(27);
  ASSERT_NE(started, nullptr);
  // The try counts from the start of the level, before any key is earned, so leaving early would
  // still have used it.
  EXPECT_EQ(started->NumTries, 1);
  EXPECT_EQ(started->KeysEarned, 0);

  ASSERT_TRUE(calendar.WinAndReturn());
  EXPECT_EQ(CalendarFixture::TextOf("CalendarFrame/MonthTitle"), "December 2026");
  EXPECT_EQ(CalendarFixture::Look(kToday), "done");
  // A finished day's button is disabled, so the cell no longer takes taps.
  EXPECT_FALSE(CalendarFixture::CellGui(kToday)->button->enabled());
  EXPECT_EQ(CalendarFixture::TextOf("KeysPanel/TotalKeys"), "4");
  EXPECT_FLOAT_EQ(DailyManager::i->progressBar->value(), 4.f);
  // The month's most is 31 days at 4 keys each, which makes 124.
  EXPECT_EQ(CalendarFixture::TextOf("KeysPanel/MaxKeys"), "124");
  EXPECT_FALSE(CalendarFixture::PlayShown());
  EXPECT_TRUE(CalendarFixture::Visible("DayPanel/WellDone"));
  EXPECT_FALSE(CalendarFixture::Visible("DayPanel/WellDone/ReplayButton"));
  // Both are static and so outlive the scene. Back at zero, they hold nothing that a later visit
  // could add a second time.
  EXPECT_EQ(DailyManager::keysEarned, 0);
  EXPECT_EQ(DailyManager::lastSelectedDay, 0);
  EXPECT_EQ(platform::Prefs::GetString("LastPlayedDate"), "20261227");
  SaveMonth saved = CalendarFixture::Saved();
  // Despite the variable's name, this is December 2026, looked up by its title.
  const DailyMonth* march = saved.FindMonth("December 2026");
  ASSERT_NE(march, nullptr);
  EXPECT_EQ(march->TotalKeys, 4);
  EXPECT_EQ(march->FindDay(27)->KeysEarned, 4);
  // Still 1: winning and coming back must not count as another try.
  EXPECT_EQ(march->FindDay(27)->NumTries, 1);
  // Below the first gift: nothing granted.
  EXPECT_EQ(HomeFixture::Events("challenge_gift_open"), 0);
}

// Buys a past day, plays it, quits and plays it again. The balance and the unlock event are read
// at each stage, so a repeated charge shows up where it happens.
TEST(CalendarFlow, APastDayIsUnlockedForCoinsOnceAndPlayedWithoutASecondCharge) {
  CalendarFixture calendar({30, 500, 5});
  ASSERT_TRUE(calendar.Open());
  // Cell 27 holds the 26th, the day before today.
  calendar.Tap(CalendarFixture::Cell(27));
  calendar.Tap("DayPanel/PlayHolder/PlayButton");
  ASSERT_TRUE(CalendarFixture::Visible("UnlockPanel"));
  EXPECT_FALSE(CalendarFixture::Visible("BoostPrompt"));
  EXPECT_EQ(CalendarFixture::TextOf("UnlockPanel/Body/UnlockButton/Cost"), "100");
  calendar.Tap("UnlockPanel/Body/UnlockButton");
  calendar.Tap("UnlockPanel/Body/UnlockButton");  // a second tap while it downloads
  // The level comes from the local server, so the wait goes by real time. The boost prompt opens
  // once the download is done.
  ASSERT_TRUE(calendar.app().RunUntilRealtime([] { return CalendarFixture::Visible("BoostPrompt"); }, 15.f));
  EXPECT_FALSE(CalendarFixture::Visible("UnlockPanel"));
  // One unlock at 100 takes 500 to 400; had both taps been charged, 300 would be left.
  EXPECT_EQ(calendar.home.economy().GetCoins(), 400);
  EXPECT_EQ(CalendarFixture::TextOf("Coins"), "400");
  EXPECT_EQ(HomeFixture::Events("daily_challenge_unlocked"), 1);
  EXPECT_EQ(HomeFixture::LastEvent("daily_challenge_unlocked")["challengeDay"], "20261226");
  SaveMonth unlocked = CalendarFixture::Saved();
  ASSERT_NE(unlocked.FindMonth("December 2026"), nullptr);
  ASSERT_NE(unlocked.FindMonth("December 2026")->FindDay(26), nullptr);
  // The unlock is in the stored save before the day is played, so it holds even if the player
  // leaves now.
  EXPECT_TRUE(unlocked.FindMonth("December 2026")->FindDay(26)->Unlocked);

  // Played at once: no second download, no second charge.
  calendar.Tap("BoostPrompt/Body/PlayHolder/PlayButton");
  ASSERT_TRUE(calendar.ReachGame());
  EXPECT_EQ(GameManager::currentLevelData->dailyChallengeDate, "20261226");
  EXPECT_EQ(calendar.home.economy().GetCoins(), 400);

  // Left early: back on the calendar with the day chosen; it plays again without its unlock.
  GameManager::instance->UserQuitsEarly();
  ASSERT_TRUE(calendar.home.boot.RunUntilScene("Calendar"));
  // The scene being active is not enough: taps are swallowed until the click blocker goes.
  ASSERT_TRUE(calendar.app().RunUntil([] { return !CalendarFixture::Blocked(); }, 3.f));
  EXPECT_TRUE(CalendarFixture::Selected(27));
  EXPECT_EQ(CalendarFixture::TextOf("DayPanel/DayNum"), "26");
  // The flag has to be down again after the return, or the next arrival could be taken for another
  // early exit.
  EXPECT_FALSE(AppManager::quittingDaily);
  calendar.Tap("DayPanel/PlayHolder/PlayButton");
  // Straight to the boost prompt, because the saved unlock answers for the day.
  EXPECT_FALSE(CalendarFixture::Visible("UnlockPanel"));
  EXPECT_TRUE(CalendarFixture::Visible("BoostPrompt"));
  EXPECT_EQ(calendar.home.economy().GetCoins(), 400);
  EXPECT_EQ(HomeFixture::Events("daily_challenge_unlocked"), 1);
}

// With 60 coins against a price of 100, the unlock must lead to the store and leave coins, events
// and save untouched.
TEST(CalendarFlow, APlayerShortOfCoinsIsSentToTheStoreAndThePastDayStaysShut) {
  CalendarFixture calendar({30, 60, 5});
  ASSERT_TRUE(calendar.Open());
  // Cell 4 holds the 3rd of December.
  calendar.Tap(CalendarFixture::Cell(4));
  calendar.Tap("DayPanel/PlayHolder/PlayButton");
  ASSERT_TRUE(CalendarFixture::Visible("UnlockPanel"));
  calendar.Tap("UnlockPanel/Body/UnlockButton");
  ASSERT_TRUE(calendar.home.WaitLoaded("Store"));
  EXPECT_EQ(StoreManager::Get().entryPoint,
            StoreManager::EntryPoint::dailyChallengeCalendarUnlockWithoutEnoughCoins);
  EXPECT_EQ(calendar.home.economy().GetCoins(), 60);
  EXPECT_EQ(HomeFixture::Events("daily_challenge_unlocked"), 0);
  SaveMonth shut = CalendarFixture::Saved();
  const DailyMonth* march = shut.FindMonth("December 2026");
  // A save without the month and a month without the day both mean that nothing was stored.
  EXPECT_TRUE(!march || !march->FindDay(3));
  // No other way into a shut day plays it for free: the play itself asks for the unlock.
  DailyManager::i->HidePanels();
  ASSERT_FALSE(CalendarFixture::Visible("UnlockPanel"));
  DailyManager::i->PlayDailyDay();
  EXPECT_TRUE(CalendarFixture::Visible("UnlockPanel"));
  // A second for a wrongly started download to reach the log before its absence is checked.
  calendar.app().RunFor(1.f);
  EXPECT_FALSE(calendar.app().HasLog("DownloadDailyPuzzle - DDC - About to download"));
  // The store was loaded without becoming the active scene, and the refused play has not opened
  // the game.
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "Calendar");
}

// The price is covered at the tap, 150 against 100, but not when the download ends, 50 against
// 100. The balance therefore has to be looked at again at the moment of charging.
TEST(CalendarFlow, CoinsSpentWhileTheDayDownloadsAreCheckedAgainBeforeTheUnlockIsCharged) {
  CalendarFixture calendar({30, 150, 5});
  ASSERT_TRUE(calendar.Open());
  calendar.Tap(CalendarFixture::Cell(27));
  calendar.Tap("DayPanel/PlayHolder/PlayButton");
  calendar.Tap("UnlockPanel/Body/UnlockButton");
  // Meanwhile the coins go elsewhere (another screen's purchase).
  ASSERT_TRUE(calendar.home.economy().AdjustCoins(-100, "used", "test"));
  // The store opening is the sign that the second check refused the charge.
  ASSERT_TRUE(
      calendar.app().RunUntilRealtime([] { return engine::SceneManager::GetSceneByName("Store"); }, 15.f));
  EXPECT_EQ(calendar.home.economy().GetCoins(), 50);
  EXPECT_EQ(HomeFixture::Events("daily_challenge_unlocked"), 0);
  SaveMonth saved = CalendarFixture::Saved();
  const DailyMonth* december = saved.FindMonth("December 2026");
  // No month, no day or a day not unlocked are all accepted, since a record of the day may exist
  // without its unlock.
  EXPECT_TRUE(!december || !december->FindDay(26) || !december->FindDay(26)->Unlocked);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A daily challenge left for the calendar, then home: the home's PLAY starts the player's own
// level from the shipped levels, not the daily level again as a test level.
TEST(CalendarFlow, AfterADailyChallengeTheHomesPlayStartsThePlayersOwnLevel) {
  // Level 30 is the player's own level, the one that must come up at the end in place of the daily
  // one.
  HomeFixture::Player player{30, 500, 5};
  // The level-start offer was seen today: the board is the player's at once.
  player.saved = [] {
    platform::Prefs::SetString("DatePowerupOfferSeen", engine::Clock::Now().ToStoredString());
  };
  CalendarFixture calendar(player);
  ASSERT_TRUE(calendar.Open());
  ASSERT_TRUE(calendar.PlaySelectedDay());
  ASSERT_TRUE(
      calendar.app().RunUntil([] { return CalendarFixture::GameText("HeaderBar/Strip/Title") != ""; }, 5.f));
  EXPECT_EQ(CalendarFixture::GameText("HeaderBar/Strip/Title"), "December 27");
  calendar.app().RunFor(3.f);
  // In a daily challenge this button brings up the exit dialog, which is the player's way out of
  // the level.
  calendar.app().Tap(CalendarFixture::GameObjectAt("HeaderBar/SettingsButton"));
  ASSERT_TRUE(calendar.app().RunUntil([] { return CalendarFixture::InGame("DailyExitDialog"); }, 2.f));
  calendar.app().Tap(CalendarFixture::GameObjectAt("DailyExitDialog/Body/QuitButton"));
  ASSERT_TRUE(calendar.home.boot.RunUntilScene("Calendar", 10.f));
  ASSERT_TRUE(calendar.app().RunUntil([] { return !CalendarFixture::Blocked(); }, 5.f));
  calendar.Tap("BackButton");
  ASSERT_TRUE(calendar.home.boot.RunUntilScene("Home", 10.f));
  calendar.home.app().RunFor(2.f);

  calendar.home.Tap("PlayButtonHolder/PlayButton");
  ASSERT_TRUE(HomeFixture::Visible("BoostSelectCanvas"));
  EXPECT_EQ(HomeFixture::TextOf("BoostSelectCanvas/Body/Title"), "LEVEL 30");
  calendar.home.Tap("BoostSelectCanvas/Body/BoostPlayButton");
  ASSERT_TRUE(calendar.home.boot.RunUntilScene("Game"));
  // The level is set up after its scene has loaded, so wait for the manager, the level data and a
  // filled level id before reading them.
  ASSERT_TRUE(calendar.app().RunUntil(
      [] {
        return GameManager::instance && GameManager::currentLevelData && GameManager::levelAnalyticData &&
               !GameManager::levelAnalyticData->levelID.empty();
      },
      5.f));
  calendar.app().RunFor(1.f);
  EXPECT_EQ(CalendarFixture::GameText("HeaderBar/Strip/Title"), "Level 30");
  // The title alone could mislead, so the test status, the level number and the mode are checked
  // as well; anything left over from the daily level would show in one of them.
  EXPECT_FALSE(GameManager::instance->GetTestStatus());
  EXPECT_EQ(GameManager::currentLevelData->levelNumber, 30);
  EXPECT_EQ(GameManager::instance->Mode(), GameModes::Normal);
}

}  // namespace
}  // namespace game
