/*
 * Plays daily levels from the calendar screen and checks what their keys do to the month's bar,
 * gifts, coins and stored record. A run usually starts from a hand-written save, opens the
 * calendar, plays a day and returns with four keys, and then the labels on screen, the logged gift
 * events and the save read back must agree. The gift tests work around the bar's steps at 20, 40
 * and 124 keys. Winning by hand instead of through WinAndReturn lets a test stop between the win
 * dialog, the grant and the moment the screen is free again. The last tests cover replaying a day
 * and crossing into a new month.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/popups/PopupCode.h"
#include "app/popups/PopupService.h"
#include "app/records/ItemIDs.h"
#include "devtools/DebugManager.h"
#include "devtools/DebugWindow.h"
#include "devtools/DevTools.h"
#include "devtools/controls/Widget_TextBlock.h"
#include "devtools/pages/PageManager.h"
#include "devtools/widgets/WidgetManager.h"
#include "devtools/widgets/Widget_Row.h"
#include "engine/core/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "platform/settings/SettingsStore.h"
#include "tests/daily/CalendarFixture.h"
#include "tests/home/KilledGrant.h"
#include "tests/support/SoundRecorder.h"

namespace game {
namespace {

using testing_support::CalendarFixture;
using testing_support::HomeFixture;

// A December save: days 1 to 4 finished, day 5 with 2 keys, and the days given.
std::string December(int total, int giftsEarned, const std::string& moreDays = "") {
  std::string days;
  // These four days and day 5 add up to 4 * 4 + 2 = 18 keys, but the month's total is written
  // separately from the argument. December(120, 3) therefore stores 120 over the same five days,
  // and the tests rely on the calendar showing the stored total, not a sum of the days.
  for (int day = 1; day <= 4; ++day)
    days += R"({"Day":)" + std::to_string(day) +
            R"(,"KeysEarned":4,"NumTries":1,"Unlocked":false,"numOfContinues":0},)";
  // The extra days are pasted straight after day 5's closing brace, so a non-empty moreDays has to
  // begin with its own comma or the text is no longer JSON.
  days += R"({"Day":5,"KeysEarned":2,"NumTries":1,"Unlocked":false,"numOfContinues":0})" + moreDays;
  // Ver110Update is stored as 1 because a month with 0 can have its gift count filled in from its
  // keys, as the MonthSave tests show. December(38, 0) needs its count of 0 to stay as written.
  return R"({"DailyMonths":[{"ChallengeMonth":"December 2026","TotalKeys":)" + std::to_string(total) +
         R"(,"GiftsEarned":)" + std::to_string(giftsEarned) + R"(,"DailyChallenges":[)" + days +
         R"(],"Ver110Update":1}]})";
}

HomeFixture::Player WithSave(int coins, const std::string& save) {
  HomeFixture::Player player{30, coins, 5};
  // The text is captured by copy: the function is kept in the player and called after WithSave has
  // returned, when a reference to the argument could be dangling.
  player.saved = [save] {
    platform::Prefs::SetString("DailyChallenge", save);
    platform::Prefs::SetInt("dailyMax", 1);
  };
  return player;
}

bool GiftShows(const std::string& gift, const char* part) {
  return CalendarFixture::Visible("KeysPanel/KeyBar/" + gift + "/" + part);
}

// Two runs in one test. The inner block destroys the first fixture before the second is built, and
// only the stored text and the coin count are carried over, in the two variables declared outside
// it.
TEST(CalendarGifts, TheFirstGiftOpensOnceAtTwentyKeysAndStaysGrantedAcrossARestart) {
  std::string kept;
  int coins = 0;
  {
    CalendarFixture calendar(WithSave(500, December(18, 0)));
    ASSERT_TRUE(calendar.Open());
    EXPECT_EQ(CalendarFixture::TextOf("KeysPanel/TotalKeys"), "18");
    // Cells count from 0 at the first Sunday column, and 1 December 2026 is a Tuesday, so a
    // December day sits in cell day + 1: cell 2 is day 1, cell 6 is day 5 and today, the 27th, is
    // cell 28.
    EXPECT_EQ(CalendarFixture::Look(2), "done");
    EXPECT_EQ(CalendarFixture::Look(6), "key 2");
    EXPECT_TRUE(GiftShows("Gift1", "Closed"));
    EXPECT_FALSE(GiftShows("Gift1", "Open"));
    // Taken before the level so that the gift's item is checked as a difference, whatever number
    // the player starts with.
    const int undo = calendar.home.economy().GetItemCount(ItemIDs::Undo);
    ASSERT_TRUE(calendar.PlaySelectedDay());
    calendar.app().RunFor(1.f);
    // The win is triggered directly and followed step by step, since the checks below need the
    // instant at which the gift event is logged, while the calendar is still busy showing it.
    GameManager::instance->CheckForWin(true);
    ASSERT_TRUE(calendar.app().RunUntil([] { return CalendarFixture::InGame("DailyCompleteDialog"); }, 6.f));
    calendar.app().Tap(CalendarFixture::GameObjectAt("DailyCompleteDialog/Body/CollectKeysButton"));
    // The moment the gift is given, the month records it: an app closed while its cards rise
    // never grants it again.
    ASSERT_TRUE(
        calendar.app().RunUntil([] { return HomeFixture::Events("challenge_gift_open") == 1; }, 15.f));
    SaveMonth granted = CalendarFixture::Saved();
    EXPECT_EQ(granted.FindMonth("December 2026")->GiftsEarned, 1);
    // The labels and gift pictures are read only once input is free again; before that the gift's
    // animation may still be changing them.
    ASSERT_TRUE(calendar.app().RunUntil([] { return !CalendarFixture::Blocked(); }, 15.f));
    // 18 + 4 keys: the bar passed 20, the first gift opened and its rewards were given once.
    EXPECT_EQ(CalendarFixture::TextOf("KeysPanel/TotalKeys"), "22");
    EXPECT_FALSE(GiftShows("Gift1", "Closed"));
    EXPECT_TRUE(GiftShows("Gift1", "Open"));
    EXPECT_TRUE(GiftShows("Gift2", "Closed"));
    EXPECT_EQ(HomeFixture::Events("challenge_gift_open"), 1);
    auto opened = HomeFixture::LastEvent("challenge_gift_open");
    EXPECT_EQ(opened["giftMonth"], "202612");
    // The number is the year, the two-digit month and the gift's place joined together: 2026, 12
    // and 1 give 2026121.
    EXPECT_EQ(opened["giftNumber"], "2026121");
    // One count for each kind of item, in a fixed order. The first is coins and the fifth is the
    // undo item, which is why the checks below expect 500 + 50 = 550 coins and one more undo.
    EXPECT_EQ(opened["challengeGift"], "50,0,0,0,1,0,0,0");
    EXPECT_EQ(calendar.home.economy().GetCoins(), 550);
    EXPECT_EQ(CalendarFixture::TextOf("Coins"), "550");
    EXPECT_EQ(calendar.home.economy().GetItemCount(ItemIDs::Undo), undo + 1);
    SaveMonth saved = CalendarFixture::Saved();
    EXPECT_EQ(saved.FindMonth("December 2026")->GiftsEarned, 1);
    EXPECT_EQ(saved.FindMonth("December 2026")->TotalKeys, 22);
    // Read after the grant has finished, so the second run starts from exactly the text the first
    // one stored.
    kept = platform::Prefs::GetString("DailyChallenge");
    coins = calendar.home.economy().GetCoins();
  }
  // The next run: the gift shows as taken, and more keys below the second gift give nothing.
  CalendarFixture calendar(WithSave(coins, kept));
  ASSERT_TRUE(calendar.Open());
  EXPECT_EQ(CalendarFixture::TextOf("KeysPanel/TotalKeys"), "22");
  EXPECT_FALSE(GiftShows("Gift1", "Closed"));
  EXPECT_FALSE(CalendarFixture::Visible("KeysPanel/Progress20"));
  EXPECT_EQ(CalendarFixture::Look(CalendarFixture::kToday), "done");
  // Cell 27 is 26 December, a past day without a record, so it has to be unlocked before it can be
  // played. That costs the 100 coins missing at the end of the test.
  calendar.Tap(CalendarFixture::Cell(27));
  calendar.Tap("DayPanel/PlayHolder/PlayButton");
  calendar.Tap("UnlockPanel/Body/UnlockButton");
  ASSERT_TRUE(calendar.app().RunUntilRealtime([] { return CalendarFixture::Visible("BoostPrompt"); }, 15.f));
  calendar.Tap("BoostPrompt/Body/PlayHolder/PlayButton");
  ASSERT_TRUE(calendar.ReachGame());
  ASSERT_TRUE(calendar.WinAndReturn());
  // 22 + 4 = 26 keys, still short of the 40 that open the second gift.
  EXPECT_EQ(CalendarFixture::TextOf("KeysPanel/TotalKeys"), "26");
  EXPECT_EQ(CalendarFixture::Look(27), "done");
  // Events are counted for this run alone, so the gift logged in the first block does not show
  // here and a repeated grant would read as 1.
  EXPECT_EQ(HomeFixture::Events("challenge_gift_open"), 0);
  EXPECT_EQ(calendar.home.economy().GetCoins(), coins - 100);
}

// Killed at any write of the first gift's grant, the restart finds the gift's rewards and its
// record together or neither: never rewards whose record is missing, which the next keys would
// grant again.
TEST(CalendarGifts, AKillAtAnyWriteOfAGiftKeepsItsRewardsAndItsRecordTogether) {
  HomeFixture::Player player = WithSave(500, December(18, 0));
  testing_support::KilledGrant grant(player, CalendarFixture::Sunday27December());
  // Both functions below capture the player by reference, so the fixtures they build see seeding
  // switched off. The restart has to find what the interrupted run left behind, not a newly
  // written starting save.
  player.seed = false;
  // Check takes two functions: the first plays up to and through the grant, the second starts
  // again on what was stored and judges it.
  grant.Check(
      [&](const vtest::TestAppOptions& options, testing_support::KilledGrant::Marks& marks) {
        CalendarFixture calendar(player, options);
        ASSERT_TRUE(calendar.Open());
        // The second function compares the undo count with the gift count directly, which only
        // works if the player starts with none.
        ASSERT_EQ(calendar.home.economy().GetItemCount(ItemIDs::Undo), 0);
        ASSERT_TRUE(calendar.PlaySelectedDay());
        calendar.app().RunFor(1.f);
        GameManager::instance->CheckForWin(true);
        ASSERT_TRUE(
            calendar.app().RunUntil([] { return CalendarFixture::InGame("DailyCompleteDialog"); }, 6.f));
        calendar.app().Tap(CalendarFixture::GameObjectAt("DailyCompleteDialog/Body/CollectKeysButton"));
        // This stretch is stepped through the marks instead of the app's plain RunUntil because it
        // is the one that contains the grant being tested.
        ASSERT_TRUE(marks.StepUntil(
            calendar.app(), [] { return HomeFixture::Events("challenge_gift_open") == 1; }, 15.f));
        calendar.app().RunFor(0.5f);
      },
      [&](const vtest::TestAppOptions& options) {
        // Only the home is started here. The calendar stays closed, so the stored state is checked
        // before a new set of keys could change it.
        HomeFixture home(player, options);
        ASSERT_TRUE(home.ok);
        SaveMonth saved = CalendarFixture::Saved();
        const DailyMonth* december = saved.FindMonth("December 2026");
        ASSERT_NE(december, nullptr);
        // The recorded gift count drives both reward checks, which ties them together: 0 must come
        // with 500 coins and no undo, 1 with 550 coins and one undo. A mix of the two fails.
        const int given = december->GiftsEarned;
        EXPECT_TRUE(given == 0 || given == 1) << given;
        EXPECT_EQ(home.economy().GetCoins(), 500 + 50 * given);
        EXPECT_EQ(home.economy().GetItemCount(ItemIDs::Undo), given);
      });
}

// A stored month that says less than was given, by a negative count or by an older second record
// of the month before the real one, never gives the first gift again when more keys come.
TEST(CalendarGifts, NoStoredTextGivesAGiftTwice) {
  // Cuts one month's object out of a whole save by dropping the opening text and the closing two
  // characters, the bracket and brace. Two such objects can then be joined by a comma inside one
  // list.
  auto record = [](const std::string& save) {
    const std::string open = R"({"DailyMonths":[)";
    return save.substr(open.size(), save.size() - open.size() - 2);
  };
  // Both texts must read as 22 keys with one gift given. The count of -1 is replaced by what 22
  // keys have reached, and the two records merge by taking the higher of each value: 22 over 18
  // keys, 1 over 0 gifts.
  const struct {
    const char* name;
    std::string save;
  } cases[] = {
      {"a negative count of gifts", December(22, -1)},
      {"an older record of the month first",
       R"({"DailyMonths":[)" + record(December(18, 0)) + "," + record(December(22, 1)) + "]}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CalendarFixture calendar(WithSave(500, c.save));
    // A failed ASSERT leaves the whole test, not just this pass of the loop, so a failure in the
    // first case means the second is not run.
    ASSERT_TRUE(calendar.Open());
    EXPECT_EQ(CalendarFixture::TextOf("KeysPanel/TotalKeys"), "22");
    EXPECT_FALSE(GiftShows("Gift1", "Closed"));
    ASSERT_TRUE(calendar.PlaySelectedDay());
    ASSERT_TRUE(calendar.WinAndReturn());
    // The new keys bring 22 to 26, which crosses no gift step. An event here could only be the
    // first gift being given a second time.
    EXPECT_EQ(CalendarFixture::TextOf("KeysPanel/TotalKeys"), "26");
    EXPECT_EQ(HomeFixture::Events("challenge_gift_open"), 0);
    EXPECT_EQ(calendar.home.economy().GetCoins(), 500);
    const SaveMonth saved = CalendarFixture::Saved();
    // The size is asserted before the first element is read, and it also shows that the merged
    // month was written back as a single record.
    ASSERT_EQ(saved.DailyMonths.size(), 1u) << "one record of the month";
    EXPECT_EQ(saved.DailyMonths[0].GiftsEarned, 1);
    EXPECT_EQ(saved.DailyMonths[0].TotalKeys, 26);
  }
}

TEST(CalendarGifts, KeysPastASkippedGiftGrantOnlyTheHighestAndAMissingGiftSaysSo) {
  // 38 keys with no gift granted yet (an older record): 42 opens the second gift only.
  {
    CalendarFixture calendar(WithSave(500, December(38, 0)));
    ASSERT_TRUE(calendar.Open());
    ASSERT_TRUE(calendar.PlaySelectedDay());
    ASSERT_TRUE(calendar.WinAndReturn());
    EXPECT_EQ(HomeFixture::Events("challenge_gift_open"), 1);
    EXPECT_EQ(HomeFixture::LastEvent("challenge_gift_open")["giftNumber"], "2026122");
    SaveMonth saved = CalendarFixture::Saved();
    // The count jumps from 0 straight to 2, so the skipped first gift is also marked as passed and
    // later keys cannot bring it back.
    EXPECT_EQ(saved.FindMonth("December 2026")->GiftsEarned, 2);
  }
  // A month without its gifts in the remote list: an apology, nothing given, the screen free.
  CalendarFixture calendar(WithSave(500, December(18, 0)));
  // A gift list that is already set is not read again during a run, so an empty one placed here,
  // before the calendar opens, stays in force. It must come after the fixture is built and before
  // Open.
  DailyManager::giftList = GiftList{};
  ASSERT_TRUE(calendar.Open());
  ASSERT_TRUE(calendar.PlaySelectedDay());
  ASSERT_TRUE(calendar.WinAndReturn());
  EXPECT_EQ(HomeFixture::Events("challenge_gift_open"), 0);
  EXPECT_EQ(calendar.home.economy().GetCoins(), 500);
  SaveMonth saved = CalendarFixture::Saved();
  // The 22 keys did reach the first step, yet the count stays at 0: a gift that could not be given
  // is not recorded as given.
  EXPECT_EQ(saved.FindMonth("December 2026")->GiftsEarned, 0);
  EXPECT_FALSE(CalendarFixture::Blocked());
  EXPECT_TRUE(calendar.app().HasLog("GIFTSSS 1 0"));
  const std::vector<std::string> texts = calendar.home.boot.ScreenTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "We're sorry but there was a problem giving the reward."),
            texts.end());
}

// The developers' board testing page, opened from the daily level's header: a quick set of 40 keys
// ends the day with its four keys and brings the month's keys to 40, so the second gift opens (the
// first, passed on the way, is not given as well).
TEST(CalendarGifts, TheBoardTestingPagesKeysReachTheMonthsGift) {
  // No daily save is stored for this player, so the month starts without keys and everything on
  // the bar comes from the testing page.
  HomeFixture::Player player{30, 500, 5};
  player.saved = [] {
    DevTools::Register();
    platform::Prefs::SetInt("Db_IsEnabled", 1);
    platform::Prefs::SetInt("pageTest_DailyDebugPopups", 1);  // the testing page's daily switch
    platform::Prefs::SetString("DatePowerupOfferSeen", engine::Clock::Now().ToStoredString());
  };
  CalendarFixture calendar(player);
  ASSERT_TRUE(calendar.Open());
  ASSERT_TRUE(calendar.PlaySelectedDay());
  calendar.app().RunFor(3.f);
  calendar.app().Tap(CalendarFixture::GameObjectAt("HeaderBar/Strip/Title"));
  ASSERT_TRUE(calendar.app().RunUntil(
      [] {
        // The page objects come into being some time after the tap, so each pointer is tested
        // before the next one is followed.
        return WidgetManager::i && WidgetManager::i->PageManager &&
               WidgetManager::i->PageManager->WhatPageAmIOn();
      },
      3.f));
  calendar.app().RunFrames(2);
  // The row's button, scrolled into view as a finger would.
  auto rowButton = []() -> engine::GameObject* {
    engine::Scene* pages = engine::SceneManager::GetSceneByName(DebugManager::kPageScene);
    if (!pages) return nullptr;
    for (auto& root : pages->roots())
      for (auto* go : root->Descendants(false))
        if (auto* t = go->GetComponent<engine::Text>();
            t && go->activeInHierarchy() && t->text() == "Get 40 Keys for puzzle")
          if (auto* row = go->GetComponentInParent<Widget_Row>())
            if (auto buttons = row->gameObject()->GetComponentsInChildren<engine::Button>(); !buttons.empty())
              return buttons.front()->gameObject();
    return nullptr;
  };
  ASSERT_NE(rowButton(), nullptr);
  // Each drag moves the finger up by 800, until the button's centre is at a height of 300 or more.
  // The limit of eight keeps the test from looping forever on a list that does not move.
  for (int n = 0; n < 8 && engine::RectTransformUtility::WorldCenter(rowButton()->transform()).y < 300; ++n)
    calendar.app().Drag({540, 500}, {540, 1300}, 6);
  calendar.app().Tap(rowButton());
  ASSERT_TRUE(calendar.app().RunUntil([] { return CalendarFixture::InGame("DailyCompleteDialog"); }, 3.f));
  calendar.app().RunFor(0.5f);
  calendar.app().Tap(CalendarFixture::GameObjectAt("DailyCompleteDialog/Body/CollectKeysButton"));
  ASSERT_TRUE(calendar.home.boot.RunUntilScene("Calendar", 10.f));
  ASSERT_TRUE(calendar.app().RunUntil([] { return HomeFixture::Events("challenge_gift_open") == 1; }, 15.f));
  ASSERT_TRUE(calendar.app().RunUntil([] { return !CalendarFixture::Blocked(); }, 15.f));
  EXPECT_EQ(HomeFixture::LastEvent("challenge_gift_open")["giftNumber"], "2026122");
  // The month holds 40 and not 44: the day's own four keys, checked below, are part of the 40.
  EXPECT_EQ(CalendarFixture::TextOf("KeysPanel/TotalKeys"), "40");
  EXPECT_EQ(CalendarFixture::Look(CalendarFixture::kToday), "done");
  SaveMonth saved = CalendarFixture::Saved();
  const DailyMonth* month = saved.FindMonth("December 2026");
  ASSERT_NE(month, nullptr);
  EXPECT_EQ(month->TotalKeys, 40);
  EXPECT_EQ(month->GiftsEarned, 2);
  EXPECT_EQ(month->FindDay(27)->KeysEarned, 4);
  EXPECT_EQ(HomeFixture::Events("challenge_gift_open"), 1);
  // The switch shows the day's completion and the grant on the value-watch window.
  ASSERT_TRUE(DebugManager::i);
  std::vector<std::string> rows;
  engine::Transform& list = DebugManager::i->DebugWindow()->Content->transform();
  // The window's list may hold other kinds of children, so only those with a text block are
  // collected.
  for (int n = 0; n < list.childCount(); ++n)
    if (auto* block = list.GetChild(n)->gameObject()->GetComponent<Widget_TextBlock>())
      rows.push_back(block->Tx->text());
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Completed: month: [December 2026] Day: [27] Keys: [40]"),
            rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Reward Granted: 2026122"), rows.end());
}

// The month's last key: its big gift flies from the calendar into the suitcase popup, opens
// there with the items counted from what the player held, and the tap that claims it pops the
// confetti over the completed month.
TEST(CalendarGifts, TheMonthsLastGiftOpensInTheSuitcasePopupAndItsClaimPopsTheConfetti) {
  // December has 31 days of four keys, 124 in all. Starting at 120 with three gifts given, one
  // more full day reaches the last step and opens the fourth.
  CalendarFixture calendar(WithSave(500, December(120, 3)));
  vtest::SoundRecorder heard;  // after the boot, which sets the window's mixer
  ASSERT_TRUE(calendar.Open());
  // Noted before the level is played, because the popup's gift is compared with this place later,
  // when the calendar's own gift may no longer be there.
  const engine::Vector3 bigGift = CalendarFixture::At("KeysPanel/MaxGift")->transform().position();
  ASSERT_TRUE(calendar.PlaySelectedDay());
  calendar.app().RunFor(1.f);
  GameManager::instance->CheckForWin(true);
  ASSERT_TRUE(calendar.app().RunUntil([] { return CalendarFixture::InGame("DailyCompleteDialog"); }, 6.f));
  calendar.app().Tap(CalendarFixture::GameObjectAt("DailyCompleteDialog/Body/CollectKeysButton"));
  ASSERT_TRUE(calendar.app().RunUntil([] { return HomeFixture::Events("challenge_gift_open") == 1; }, 20.f));
  heard.Clear();  // the level's own win, confetti and all, is over
  ASSERT_TRUE(calendar.app().RunUntil([] { return CalendarFixture::Visible("SuitcasePopup/MaxGift"); }, 5.f));
  EXPECT_EQ(HomeFixture::LastEvent("challenge_gift_open")["giftNumber"], "2026124");
  engine::GameObject* box = CalendarFixture::At("SuitcasePopup/MaxGift");
  // It leaves from the calendar's big gift.
  EXPECT_NEAR(box->transform().position().x, bigGift.x, 60.f);
  EXPECT_NEAR(box->transform().position().y, bigGift.y, 60.f);
  EXPECT_EQ(calendar.home.economy().GetCoins(), 750) << "granted as the popup opens";
  // Items rise one by one; the coins' counter starts from the 500 held before the gift.
  bool countedFromHeld = false;
  // Polled while the popup plays. The counter reads 500 only for a while, so the first sighting is
  // remembered in countedFromHeld; the wait itself ends when the claim text is fully opaque and
  // the tap overlay is up.
  auto claimShown = [&] {
    countedFromHeld = countedFromHeld || CalendarFixture::TextOf("SuitcasePopup/Counter") == "500";
    engine::GameObject* claim = CalendarFixture::At("SuitcasePopup/ClaimText");
    auto* group = claim ? claim->GetComponent<engine::CanvasGroup>() : nullptr;
    return group && group->alpha == 1.f && CalendarFixture::Visible("SuitcasePopup/TapOverlay");
  };
  ASSERT_TRUE(calendar.app().RunUntil(claimShown, 20.f));
  EXPECT_TRUE(countedFromHeld);
  EXPECT_EQ(heard.Count("levelUp"), 1);
  EXPECT_GE(heard.Count("popOpen"), 1);
  // Nothing may pop before the claim. The check depends on the recorder having been cleared after
  // the level's own win.
  EXPECT_EQ(heard.Count("confettiPop"), 0);

  calendar.app().Tap(CalendarFixture::At("SuitcasePopup/TapOverlay"));
  auto* confetti = CalendarFixture::At("Confetti")->GetComponent<engine::ParticleSystem>();
  ASSERT_TRUE(calendar.app().RunUntil([&] { return confetti->particleCount() > 0; }, 3.f));
  EXPECT_EQ(heard.Count("win"), 1);
  EXPECT_EQ(heard.Count("confettiPop"), 1);
  ASSERT_TRUE(calendar.app().RunUntil([] { return !CalendarFixture::Blocked(); }, 10.f));
  ASSERT_TRUE(calendar.app().RunUntil(
      [&] { return !CalendarFixture::Visible("SuitcasePopup") && !confetti->IsAlive(); }, 10.f))
      << "the popup gone and the confetti fallen";
  EXPECT_TRUE(CalendarFixture::Visible("CalendarFrame/CompleteCheck"));
  EXPECT_FALSE(CalendarFixture::Visible("KeysPanel/MaxGift"));
  EXPECT_EQ(CalendarFixture::Saved().FindMonth("December 2026")->GiftsEarned, 4);
  // The same 750 as when the popup opened: claiming is only for show and adds no coins.
  EXPECT_EQ(calendar.home.economy().GetCoins(), 750);
}

// The stored total of 21 with one gift sits just above the first step, so taking back a single key
// lands on 20 while the gift count can be seen to stay.
TEST(CalendarReplay, ADayWithSomeKeysAsksFirstAndItsReplayStartsItFromNoKeys) {
  CalendarFixture calendar(WithSave(
      500, December(21, 1, R"(,{"Day":19,"KeysEarned":1,"NumTries":1,"Unlocked":true,"numOfContinues":0})")));
  ASSERT_TRUE(calendar.Open());
  calendar.Tap(CalendarFixture::Cell(6));  // day 5, two keys
  EXPECT_FALSE(CalendarFixture::PlayShown());
  EXPECT_TRUE(CalendarFixture::Visible("DayPanel/WellDone/ReplayButton"));
  EXPECT_EQ(CalendarFixture::TextOf("DayPanel/KeyNum"), "2");
  calendar.Tap("DayPanel/WellDone/ReplayButton");
  ASSERT_TRUE(CalendarFixture::Visible("ReplayPanel"));
  // Writes the four keys of the panel as text, K for a lit one and a dash for one that is dark or
  // not found, so one comparison covers both their number and their order.
  auto lit = [] {
    std::string keys;
    for (int k = 0; k < 4; ++k) {
      engine::GameObject* key = CalendarFixture::At("ReplayPanel/Body/Key" + std::to_string(k) + "/Lit");
      const auto* image = key ? key->GetComponent<engine::Image>() : nullptr;
      keys += image && image->displayAlpha > 0 ? "K" : "-";
    }
    return keys;
  };
  EXPECT_EQ(lit(), "KK--");
  EXPECT_EQ(CalendarFixture::TextOf("ReplayPanel/Body/KeysLeft"),
            "Last time you played,\nyou collected two keys.");
  calendar.Tap("ReplayPanel/Body/CloseButton");
  EXPECT_FALSE(CalendarFixture::Visible("ReplayPanel"));
  calendar.Tap(CalendarFixture::Cell(20));  // day 19, one key
  calendar.Tap("DayPanel/WellDone/ReplayButton");
  EXPECT_EQ(lit(), "K---");
  EXPECT_EQ(CalendarFixture::TextOf("ReplayPanel/Body/KeysLeft"),
            "Last time you played,\nyou collected one key.");
  // Playing again: its key leaves the month, and the boost prompt comes.
  calendar.Tap("ReplayPanel/Body/ReplayButton");
  EXPECT_FALSE(CalendarFixture::Visible("ReplayPanel"));
  EXPECT_TRUE(CalendarFixture::Visible("BoostPrompt"));
  EXPECT_EQ(CalendarFixture::TextOf("BoostPrompt/Body/Title"), "Dec 19");
  EXPECT_EQ(CalendarFixture::TextOf("KeysPanel/TotalKeys"), "20");
  // With its key taken back the cell shows its plain day number again, 19.
  EXPECT_EQ(CalendarFixture::Look(20), "19");
  SaveMonth saved = CalendarFixture::Saved();
  EXPECT_EQ(saved.FindMonth("December 2026")->TotalKeys, 20);
  EXPECT_EQ(saved.FindMonth("December 2026")->FindDay(19)->KeysEarned, 0);
  // The gift count does not go down with the keys. If it did, winning the same keys again would
  // open the first gift a second time.
  EXPECT_EQ(saved.FindMonth("December 2026")->GiftsEarned, 1);
}

TEST(CalendarMonths, ADayPlayedAcrossMidnightIntoANewMonthComesBackToItsOwnMonth) {
  vtest::TestAppOptions options;
  // Local time is one hour ahead of UTC here, and it is the local date that picks the month. The
  // 20 minutes added later give 00:10 on 1 January locally, while UTC is still in December.
  options.utcNow = engine::DateTime(2026, 12, 31, 22, 50, 0, 0, engine::DateTimeKind::Utc);  // 23:50 local
  CalendarFixture calendar(WithSave(500, December(18, 0)), options);
  ASSERT_TRUE(calendar.Open());
  EXPECT_EQ(CalendarFixture::TextOf("CalendarFrame/MonthTitle"), "December 2026");
  EXPECT_TRUE(CalendarFixture::Selected(32));
  calendar.Tap(CalendarFixture::Cell(27));
  calendar.Tap("DayPanel/PlayHolder/PlayButton");
  calendar.Tap("UnlockPanel/Body/UnlockButton");
  ASSERT_TRUE(calendar.app().RunUntilRealtime([] { return CalendarFixture::Visible("BoostPrompt"); }, 15.f));
  calendar.Tap("BoostPrompt/Body/PlayHolder/PlayButton");
  ASSERT_TRUE(calendar.ReachGame());
  // The clock moves only after the December level has started, so the day was chosen in one month
  // and is finished in the next.
  calendar.app().clock().Advance(engine::TimeSpan::FromMinutes(20));  // 1 January 2027
  ASSERT_TRUE(calendar.WinAndReturn());
  EXPECT_EQ(CalendarFixture::TextOf("CalendarFrame/MonthTitle"), "December 2026");
  EXPECT_EQ(CalendarFixture::Look(27), "done");
  EXPECT_EQ(CalendarFixture::TextOf("KeysPanel/TotalKeys"), "22");
  EXPECT_TRUE(CalendarFixture::Visible("CalendarFrame/MonthForward"));
  // Not today's day: the home's badge still waits for today's.
  EXPECT_FALSE(platform::Prefs::HasKey("LastPlayedDate"));
  // The new month has its own, empty bar, and today is its 1st.
  calendar.Tap("CalendarFrame/MonthForward");
  EXPECT_EQ(CalendarFixture::TextOf("CalendarFrame/MonthTitle"), "January 2027");
  EXPECT_EQ(CalendarFixture::TextOf("KeysPanel/TotalKeys"), "0");
  EXPECT_EQ(CalendarFixture::TextOf("KeysPanel/MaxKeys"), "124");
  EXPECT_TRUE(CalendarFixture::Selected(5));  // 1 January 2027 is a Friday
  // Cell 6 is 2 January, a day still to come, so it is greyed out.
  EXPECT_TRUE(CalendarFixture::CellGui(6)->IsGreyed());
  EXPECT_FALSE(CalendarFixture::Visible("CalendarFrame/MonthForward"));
  // A plain entry now opens January.
  calendar.Tap("BackButton");
  ASSERT_TRUE(calendar.home.boot.RunUntilScene("Home"));
  ASSERT_TRUE(calendar.Open());
  EXPECT_EQ(CalendarFixture::TextOf("CalendarFrame/MonthTitle"), "January 2027");
}

}  // namespace
}  // namespace game
