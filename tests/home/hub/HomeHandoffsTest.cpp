// The home's hand-offs after a level: the celebration waits for the screen to be clear, then the
// starter offer when due, then the chapter reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/economy/PlayerData.h"
#include "home/hub/HomeHandoffs.h"
#include "home/travel/TravelProgressBar.h"
#include "tests/home/HomeFixture.h"

namespace game {
namespace {

using testing_support::HomeFixture;

bool Celebrating() { return HomeFixture::Visible("LevelCompleteBlocker"); }

// A Kyoto player on level 21: level 20 was a checkpoint, so its reward waits.
HomeFixture::Player OnLevel21(bool won, bool starterShownBefore = false) {
  return {21, 500, 5, [won, starterShownBefore] {
            platform::Prefs::SetString("displayedChanged", "Kyoto");
            platform::Prefs::SetInt("113Update", 1);
            platform::Prefs::SetInt("ShouldShowLevelCompleteAnimation", won ? 1 : 0);
            if (starterShownBefore) platform::Prefs::SetString("starterPackLastShown", "1");
          }};
}

// Records the chain's steps as the player meets them.
struct Steps {
  std::vector<std::string> seen;
  Steps() {
    HomeHandoffs::starterShouldShow = [] { return true; };
    HomeHandoffs::openStarterPopup = [this] {
      seen.push_back("starter offer");
      HomeSceneCode::i->TogglePopupStatusBool(true);
    };
    TravelProgressBar::showRewardPopup = [this](const WaitingReward& reward, engine::Vector3) {
      seen.push_back("reward " + std::to_string(reward.reward.levelNum));
    };
  }
};

TEST(HomeHandoffs, TheCelebrationThenTheStarterOfferThenTheChapterReward) {
  HomeFixture home(OnLevel21(true));
  ASSERT_TRUE(home.ok);
  Steps steps;
  vtest::TestApp& app = home.app();
  // The mission widget settles first; nothing of the chain shows before it is done.
  ASSERT_TRUE(app.RunUntil([] { return Celebrating(); }, 4.f));
  EXPECT_TRUE(steps.seen.empty());
  ASSERT_TRUE(app.RunUntil([&] { return !steps.seen.empty(); }, 4.f));
  EXPECT_EQ(steps.seen, std::vector<std::string>{"starter offer"});
  EXPECT_TRUE(platform::Prefs::HasKey("starterPackLastShown"));
  // Taps stay held a moment longer for the reward that waits.
  EXPECT_TRUE(Celebrating());
  app.RunFor(1.f);
  EXPECT_EQ(steps.seen.size(), 1u);  // the reward waits for the offer to close
  // The offer closes: the chain goes on to the reward, once.
  home.home().TogglePopupStatusBool(false);
  home.home().CheckAndGrantProgressReward();
  ASSERT_TRUE(app.RunUntil([&] { return steps.seen.size() == 2; }, 2.f));
  EXPECT_EQ(steps.seen.back(), "reward 20");
  home.home().CheckAndGrantProgressReward();
  app.RunFor(1.f);
  EXPECT_EQ(steps.seen.size(), 2u);
  EXPECT_EQ(HomeFixture::Events("chapter_reward"), 1);
}

TEST(HomeHandoffs, WithoutAWinOrADueOfferTheChainGoesStraightToTheReward) {
  HomeFixture home(OnLevel21(false, true));
  ASSERT_TRUE(home.ok);
  Steps steps;
  HomeHandoffs::starterSecondsToNextAutoPopup = [] { return 3600.0; };  // shown within its cooldown
  home.home().CheckCurrentEventStatus();
  ASSERT_TRUE(home.app().RunUntil([&] { return !steps.seen.empty(); }, 4.f));
  EXPECT_EQ(steps.seen, std::vector<std::string>{"reward 20"});
  EXPECT_FALSE(Celebrating());
}

TEST(HomeHandoffs, ACelebrationWaitsForTheScreenToBeClear) {
  HomeFixture home(OnLevel21(false));
  ASSERT_TRUE(home.ok);
  vtest::TestApp& app = home.app();
  app.RunFor(3.f);
  // A level won meanwhile, with the settings laid over the home.
  home.economy().Data().SetShouldShowLevelCompleteAnimation(true);
  home.Tap("SettingsButton");
  ASSERT_TRUE(home.WaitLoaded("Settings"));
  ASSERT_EQ(home.home().OpenPopupCount(), 1);
  home.home().CheckCurrentEventStatus();
  app.RunFor(1.f);
  EXPECT_FALSE(Celebrating());
  EXPECT_TRUE(home.economy().Data().ShouldShowLevelCompleteAnimation());
  // Back from the settings: now it plays, once.
  home.Tap("SettingsDialog/Body/BackButton", "Settings", "SettingsCanvas");
  ASSERT_TRUE(home.WaitLoaded("Settings", false));
  ASSERT_TRUE(app.RunUntil([] { return Celebrating(); }, 2.f));
  EXPECT_FALSE(home.economy().Data().ShouldShowLevelCompleteAnimation());
  // A re-entry while it plays neither cuts it off nor leaves a popup counted.
  home.home().CheckCurrentEventStatus();
  ASSERT_TRUE(app.RunUntil([] { return !Celebrating(); }, 4.f));
  app.RunFrames(2);
  EXPECT_EQ(home.home().OpenPopupCount(), 0);
}

}  // namespace
}  // namespace game
