// The home screen's taps as the player makes them: into a level, the heart refill, and the
// side scenes and back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/economy/BoostHelper.h"
#include "app/economy/GameValues.h"
#include "platform/backend/RemoteConfig.h"
#include "tests/home/HomeFixture.h"

namespace game {
namespace {

using testing_support::HomeFixture;

// Object paths on the home screen, shared by the tests below. Taps in another scene pass that
// scene's name and its canvas as well.
constexpr const char* kPlay = "PlayButtonHolder/PlayButton";
constexpr const char* kOutOfHearts = "OutOfHeartsCanvas";
constexpr const char* kBoostSelect = "BoostSelectCanvas";

// Gives an empty string when no scene is active, so a comparison fails with a readable value
// instead of a null being dereferenced.
std::string ActiveScene() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene ? scene->name : "";
}

// Having no hearts comes before the level: both levels with 0 hearts stop at the refill screen.
// With 5 hearts, level 8 loads the game at once while level 12 first offers the boosts.
TEST(HomeNavigation, ThePlayButtonLeadsByLevelAndHearts) {
  const struct {
    int level, hearts;
    const char* shows;  // the screen the tap opens, or null when the level loads at once
  } cases[] = {{8, 5, nullptr}, {8, 0, kOutOfHearts}, {12, 5, kBoostSelect}, {12, 0, kOutOfHearts}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " with " + std::to_string(c.hearts) + " hearts");
    // Each row boots its own player, given as level, coins and hearts, so a screen left open by
    // one row cannot satisfy the next.
    HomeFixture home({c.level, 100, c.hearts});
    ASSERT_TRUE(home.ok);
    home.Tap(kPlay);
    if (!c.shows) {
      EXPECT_TRUE(home.boot.RunUntilScene("Game"));
      continue;
    }
    EXPECT_TRUE(HomeFixture::Visible(c.shows));
    // The two screens exclude each other: for level 12 with 0 hearts the boost selection must stay
    // hidden. The conversion to std::string makes this compare the characters, where two const
    // char pointers would compare addresses.
    EXPECT_FALSE(HomeFixture::Visible(std::string(c.shows) == kOutOfHearts ? kBoostSelect : kOutOfHearts));
    if (std::string(c.shows) == kBoostSelect) {
      EXPECT_EQ(HomeFixture::TextOf("BoostSelectCanvas/Body/Title"), "LEVEL 12");
      home.Tap("BoostSelectCanvas/Body/BoostPlayButton");
      EXPECT_TRUE(home.boot.RunUntilScene("Game"));
    }
  }
}

TEST(HomeNavigation, TheHeartRefillIsPaidOnceAndOpensTheBoostSelection) {
  // The player holds exactly the price, so the purchase must succeed at the limit and leave 0
  // coins. Reading the price from the tuning table keeps the test true when the tuning changes.
  const int cost = GameValues::GetValue("ValueRefillHearts");
  HomeFixture home({12, cost, 0});
  ASSERT_TRUE(home.ok);
  home.Tap(kPlay);
  ASSERT_TRUE(HomeFixture::Visible(kOutOfHearts));
  EXPECT_EQ(HomeFixture::TextOf("OutOfHeartsCanvas/Body/RefillButton/Cost"), std::to_string(cost));
  EXPECT_NE(HomeFixture::TextOf("OutOfHeartsCanvas/Body/Sentence").find("You can wait for "),
            std::string::npos);
  const int spends = HomeFixture::Events("coin_used");

  home.Tap("OutOfHeartsCanvas/Body/RefillButton");
  EXPECT_FALSE(HomeFixture::Visible(kOutOfHearts));
  EXPECT_TRUE(HomeFixture::Visible(kBoostSelect));
  EXPECT_EQ(HomeFixture::TextOf("Hearts/Value"), "5");
  EXPECT_EQ(HomeFixture::TextOf("Coins/Value"), "0");
  EXPECT_EQ(home.economy().GetCoins(), 0);
  EXPECT_EQ(HomeFixture::Events("coin_used"), spends + 1);
  EXPECT_EQ(HomeFixture::LastEvent("coin_used")["usedFor"], "hearts_added");
  // This event reports the player's answer to the screen, so paying for the refill makes it 1; the
  // store test below finds it still at 0 while the answer is open.
  EXPECT_EQ(HomeFixture::Events("outOfHearts"), 1);
  EXPECT_EQ(HomeFixture::LastEvent("outOfHearts")["playerResponse"], "coin_used");
  EXPECT_EQ(HomeFixture::LastEvent("outOfHearts")["levelNumber"], "12");
  // A second tap on the (now hidden) screen's button reaches nothing.
  home.Tap("OutOfHeartsCanvas/Body/RefillButton");
  EXPECT_EQ(home.economy().GetHearts(), 5);
  EXPECT_EQ(HomeFixture::Events("outOfHearts"), 1);
}

// A remote refill price below 0 never pays the player: the built-in price is shown and charged.
TEST(HomeNavigation, ANegativeRemoteRefillPriceChargesTheBuiltInOne) {
  // The remote configuration the boot fetches, from a file as the game's --config names one.
  const std::string source =
      (std::filesystem::temp_directory_path() / ("vorna-remote-" + std::to_string(::getpid()) + ".json"))
          .string();
  // The value of GameValues is itself JSON inside a string, hence the escaped quotes. The
  // temporary stream is destroyed at the end of the statement, which closes the file before the
  // fetch reads it.
  std::ofstream(source) << R"({"GameValues": "{\"value_refill_hearts\": -500}"})";
  // Fetched and activated before the boot, so the tuning table the boot builds reads it.
  HomeFixture home({12, 1000, 0, [source] {
                      platform::RemoteConfig::SetSource(source);
                      engine::Task<> fetched = platform::RemoteConfig::FetchAsync(engine::TimeSpan(0));
                      // Polled against real time, 2 ms a step for up to 10 s: a fetch that hangs
                      // ends in the assertion below instead of blocking the run.
                      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                      while (!fetched.IsCompleted() && std::chrono::steady_clock::now() < end)
                        std::this_thread::sleep_for(std::chrono::milliseconds(2));
                      // A fatal assertion inside a lambda returns from the lambda alone:
                      // activation is skipped, and the test goes on to the checks after the boot.
                      ASSERT_TRUE(fetched.IsCompletedSuccessfully());
                      (void)platform::RemoteConfig::ActivateAsync();
                    }});
  // Deleted before the next assertion can return, so a failed boot leaves no file behind.
  std::filesystem::remove(source);
  ASSERT_TRUE(home.ok);
  // Read after the boot, which builds the table from the remote values. Had -500 been accepted,
  // the refill would turn 1000 coins into 1500.
  const int cost = GameValues::GetValue("ValueRefillHearts");
  ASSERT_GT(cost, 0);
  EXPECT_TRUE(home.app().HasLog("\"value_refill_hearts\" is -500, below 0: refused"));
  home.Tap(kPlay);
  ASSERT_TRUE(HomeFixture::Visible(kOutOfHearts));
  EXPECT_EQ(HomeFixture::TextOf("OutOfHeartsCanvas/Body/RefillButton/Cost"), std::to_string(cost));
  home.Tap("OutOfHeartsCanvas/Body/RefillButton");
  EXPECT_EQ(home.economy().GetHearts(), 5);
  EXPECT_EQ(home.economy().GetCoins(), 1000 - cost);
  EXPECT_EQ(HomeFixture::TextOf("Coins/Value"), std::to_string(1000 - cost));
}

TEST(HomeNavigation, ARefillShortOfOneCoinOpensTheStoreAndChangesNothing) {
  const int cost = GameValues::GetValue("ValueRefillHearts");
  HomeFixture home({12, cost - 1, 0});
  ASSERT_TRUE(home.ok);
  home.Tap(kPlay);
  home.Tap("OutOfHeartsCanvas/Body/RefillButton");
  ASSERT_TRUE(home.WaitLoaded("Store"));
  // Opening the store is no answer yet: coins, hearts and the event count stay as they were.
  EXPECT_EQ(home.economy().GetCoins(), cost - 1);
  EXPECT_EQ(home.economy().GetHearts(), 0);
  EXPECT_EQ(HomeFixture::Events("outOfHearts"), 0);
  home.Tap("StoreDialog/Body/CloseButton", "Store", "StoreCanvas");
  ASSERT_TRUE(home.WaitLoaded("Store", false));
  EXPECT_EQ(HomeFixture::LastEvent("storeScreenVisit")["entryPoint"],
            "outOfLives_purchaseWithoutEnoughCoins");
  // Closing the screen is the player's answer "quit".
  home.Tap("OutOfHeartsCanvas/Body/CloseButton");
  EXPECT_FALSE(HomeFixture::Visible(kOutOfHearts));
  EXPECT_EQ(HomeFixture::LastEvent("outOfHearts")["playerResponse"], "quit");
}

TEST(HomeNavigation, TheSettingsAndLessonsOpenOverTheHomeScreenAndCloseBackToIt) {
  HomeFixture home({12, 100, 5});
  ASSERT_TRUE(home.ok);
  const struct {
    const char* button;
    const char* scene;
    const char* title;  // the path of the scene's title, and what it reads
    const char* reads;
    const char* back;
  } cases[] = {{"SettingsButton", "Settings", "SettingsDialog/Body/Title", "SETTINGS",
                "SettingsDialog/Body/BackButton"},
               {"Lessons", "VornaUniversity", "Header/Title", "LESSONS", "BackButton"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    home.Tap(c.button);
    ASSERT_TRUE(home.WaitLoaded(c.scene));
    // The scene is laid over Home, which stays active and counts it as one popup; the count must
    // return to 0 on closing.
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_EQ(home.home().OpenPopupCount(), 1);
    // The canvas is named after its scene: Settings gives SettingsCanvas.
    const std::string root = std::string(c.scene) + "Canvas";
    engine::GameObject* title = HomeFixture::At(c.title, c.scene, root);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->text(), c.reads);
    home.Tap(c.back, c.scene, root);
    ASSERT_TRUE(home.WaitLoaded(c.scene, false));
    EXPECT_EQ(home.home().OpenPopupCount(), 0);
  }
}

TEST(HomeNavigation, TheCalendarReplacesTheHomeScreenWithTheBoostsClearedAndLeadsBack) {
  HomeFixture home({30, 100, 5});
  ASSERT_TRUE(home.ok);
  // Choices are planted first, a picked boost and 40 boost coins, so the checks after the tap
  // prove that leaving clears them.
  BoostHelper::boostList[ItemIDs::Revaved] = true;
  home.economy().BoostCoinsAdjust(40);
  platform::Prefs::SetInt("dailyMax", 1);  // the calendar's first-visit instructions were read
  home.Tap("DailyChallenge/Unlocked");
  ASSERT_TRUE(home.boot.RunUntilScene("Calendar"));
  EXPECT_FALSE(BoostHelper::boostList[ItemIDs::Revaved]);
  EXPECT_EQ(home.economy().BoostCoinsSelected(), 0);
  EXPECT_FALSE(home.Loaded("Home"));
  home.Tap("BackButton", "Calendar", "CalendarCanvas");
  ASSERT_TRUE(home.boot.RunUntilScene("Home"));
  home.app().RunFrames(2);
  EXPECT_EQ(HomeFixture::TextOf("PlayButtonHolder/PlayButton/Text"), "LEVEL\n30");
}

}  // namespace
}  // namespace game
