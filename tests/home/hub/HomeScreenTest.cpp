// The home screen as the player meets it after the boot: the counters, the timers, the level on
// the play button, the side buttons, and the count of what covers the screen.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/economy/PlayerData.h"
#include "app/startup/AppManager.h"
#include "engine/core/Clock.h"
#include "engine/ui/Image.h"
#include "tests/home/HomeFixture.h"
#include "tween/sequences/ButtonSequence.h"

namespace game {
namespace {

using platform::Prefs;
using testing_support::HomeFixture;

// A missing holder or sequence reads as not playing.
bool AttentionPlaying() {
  engine::GameObject* holder = HomeFixture::At("PlayButtonHolder");
  ButtonSequence* sequence = holder ? holder->GetComponent<ButtonSequence>() : nullptr;
  return sequence && sequence->IsPlaying();
}

TEST(HomeScreen, ABootFromASavedPlayerShowsTheirCoinsHeartsTimerLevelAndPlace) {
  // 3 hearts are short of the full 5, so the next-heart timer must be running; 1234 coins also
  // show the thousands separator.
  HomeFixture home({12, 1234, 3});
  ASSERT_TRUE(home.ok);
  EXPECT_EQ(HomeFixture::TextOf("Coins/Value"), "1,234");
  EXPECT_EQ(HomeFixture::TextOf("Hearts/Value"), "3");
  const std::string timer = HomeFixture::TextOf("NextHeart");
  // The pattern admits 00:00 to 29:59.
  EXPECT_TRUE(std::regex_match(timer, std::regex("[0-2][0-9]:[0-5][0-9]"))) << timer;
  EXPECT_EQ(HomeFixture::TextOf("PlayButtonHolder/PlayButton/Text"), "LEVEL\n12");
  EXPECT_FALSE(HomeFixture::Visible("PlayButtonHolder/FinishedText"));
  AppManager& app = *AppManager::i;
  // The expected place is looked up through the level's background rather than written out, so it
  // follows the app's own list.
  const std::string background = app.GetBackgroundID(12);
  for (const BackgroundImageData& location : app.backgroundList.BackgroundList)
    if (location.BackgroundID == background) {
      EXPECT_EQ(HomeFixture::TextOf("LocationPlate/LocationName"), location.LocationName);
    }
  EXPECT_TRUE(AttentionPlaying());

  // The timer counts down on screen; a heart earned shows at once.
  home.app().clock().Advance(engine::TimeSpan::FromSeconds(61));
  home.app().RunFrames(2);
  EXPECT_NE(HomeFixture::TextOf("NextHeart"), timer);
  // 3 + 2 reaches the full 5, which replaces the countdown with FULL.
  home.economy().AdjustHearts(2, true);
  home.app().RunFrames(1);
  EXPECT_EQ(HomeFixture::TextOf("Hearts/Value"), "5");
  EXPECT_EQ(HomeFixture::TextOf("NextHeart"), "FULL");
}

TEST(HomeScreen, TheStartupTimeIsReportedOncePerRun) {
  HomeFixture home({12, 100, 5});
  ASSERT_TRUE(home.ok);
  EXPECT_EQ(HomeFixture::Events("appStartComplete"), 1);
  EXPECT_TRUE(home.app().HasLog("AppStartTime - App startup time = "));
  // Home is loaded a second time in the same run; the report must not be sent again.
  ASSERT_TRUE(home.app().LoadScene("Home"));
  home.app().RunFrames(2);
  EXPECT_EQ(HomeFixture::Events("appStartComplete"), 1);
}

TEST(HomeScreen, LeavingTheAppDuringALevelCostsOneHeartOnce) {
  // The mark is set before the boot, as if the app had closed during a level. The boot takes one
  // heart, 5 to 4, and deletes the mark; with it gone, the second load of Home has nothing to
  // charge for.
  HomeFixture home({12, 100, 5, [] { Prefs::SetInt("InGameScene", 1); }});
  ASSERT_TRUE(home.ok);
  EXPECT_EQ(HomeFixture::TextOf("Hearts/Value"), "4");
  EXPECT_FALSE(Prefs::HasKey("InGameScene"));
  ASSERT_TRUE(home.app().LoadScene("Home"));
  home.app().RunFrames(2);
  EXPECT_EQ(HomeFixture::TextOf("Hearts/Value"), "4");
}

TEST(HomeScreen, TheDailyChallengeButtonUnlocksAboveItsLevelAndIsMarkedUntilPlayedToday) {
  const struct {
    int level;
    bool playedToday;
    bool locked, unlocked, mark;
  } cases[] = {
      {12, false, true, false, false}, {26, false, false, true, true}, {26, true, false, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // The play date is taken from the engine's clock, not the machine's, so it is today for the
    // screen too.
    HomeFixture home({c.level, 100, 5, [&] {
                        if (c.playedToday)
                          Prefs::SetString("LastPlayedDate", engine::Clock::Now().ToYyyyMMdd());
                      }});
    ASSERT_TRUE(home.ok);
    EXPECT_EQ(HomeFixture::Visible("DailyChallenge/Locked"), c.locked);
    EXPECT_EQ(HomeFixture::Visible("DailyChallenge/Unlocked"), c.unlocked);
    EXPECT_EQ(HomeFixture::Visible("DailyChallenge/Unlocked/Exclamation"), c.mark);
    if (c.locked) {
      EXPECT_EQ(HomeFixture::TextOf("DailyChallenge/Locked/UnlocksAt"), "Unlocks at level 26");
    }
  }
}

// Local time 11:00 on the test's day (10:00 UTC, one hour ahead).
TEST(HomeScreen, BothDailyGiftsTakenShowTheCountdownToMidnightWhichFreesThemOnTheNewDay) {
  vtest::TestAppOptions still;
  // The clock stands still while frames run and moves by Advance alone, so the countdown texts
  // below are exact.
  still.clockFollowsFrames = false;
  HomeFixture home(
      {12, 100, 5,
       [] {
         for (const char* key : {"LastReceivedDailyReward", "LastReceivedRewardedVideo", "LastVisitedStore"})
           Prefs::SetInt(key, 20260314);
       }},
      still);
  ASSERT_TRUE(home.ok);
  EXPECT_EQ(HomeFixture::TextOf("DailyReward/Text"), "13H 0M");
  // Kept for the checks after midnight: the scene is not reloaded, so the same objects change in
  // place.
  engine::Image* badge = HomeFixture::At("DailyReward/Badge")->GetComponent<engine::Image>();
  const engine::Text* mark = HomeFixture::At("DailyReward/Badge/Mark")->GetComponent<engine::Text>();
  EXPECT_FALSE(badge->enabled());
  EXPECT_FALSE(mark->enabled()) << "no \"!\" left without its badge";
  // 11:00 plus 61.5 min is 12:01:30; 11 h 58 min 30 s remain, and the started minute rounds up to
  // 11H 59M.
  home.app().clock().Advance(engine::TimeSpan::FromMinutes(61.5));
  home.app().RunFor(1.2f);
  EXPECT_EQ(HomeFixture::TextOf("DailyReward/Text"), "11H 59M");
  // Past midnight, later than the countdown's first second of the day: the day is new all the same.
  home.app().clock().Advance(engine::TimeSpan::FromHours(12) - engine::TimeSpan::FromSeconds(81));
  home.app().RunFor(1.2f);
  EXPECT_EQ(HomeFixture::TextOf("DailyReward/Text"), "FREE");
  EXPECT_TRUE(badge->enabled());
  EXPECT_TRUE(mark->enabled());
}

TEST(HomeScreen, ThePopupCountNeverDropsBelowZeroCountsOnlyOnTheHomeSceneAndHoldsThePlayButton) {
  HomeFixture home({12, 100, 5});
  ASSERT_TRUE(home.ok);
  HomeSceneCode& code = home.home();
  // A close with nothing open is ignored. Were the count to reach -1, the next popup would bring
  // it to 0 and the play button would go on inviting taps beneath it.
  code.TogglePopupStatusBool(false);
  EXPECT_EQ(code.OpenPopupCount(), 0);
  EXPECT_TRUE(AttentionPlaying());
  code.TogglePopupStatusBool(true);
  code.TogglePopupStatusBool(true);
  EXPECT_EQ(code.OpenPopupCount(), 2);
  EXPECT_FALSE(AttentionPlaying());
  // One of two popups is closed: the count is 1, so the button stays held until the last one goes.
  code.TogglePopupStatusBool(false);
  EXPECT_FALSE(AttentionPlaying());
  code.TogglePopupStatusBool(false);
  code.TogglePopupStatusBool(false);
  EXPECT_EQ(code.OpenPopupCount(), 0);
  EXPECT_TRUE(AttentionPlaying());

  // Another scene in front: nothing counts.
  ASSERT_TRUE(home.app().LoadScene("Settings", engine::LoadSceneMode::Additive));
  // Loading alone leaves Home active, and popups would still count; making Settings active is what
  // switches the counting off.
  ASSERT_TRUE(engine::SceneManager::SetActiveScene("Settings"));
  code.TogglePopupStatusBool(true);
  EXPECT_EQ(code.OpenPopupCount(), 0);
  EXPECT_TRUE(AttentionPlaying());
}

}  // namespace
}  // namespace game
