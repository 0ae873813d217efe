// What the player hears on the home screen from a boot: the sounds of the daily suitcase in the
// store opened from the home screen, played by taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/home/HomeFixture.h"
#include "tests/support/RemoteValues.h"
#include "tests/support/SoundRecorder.h"

namespace game {
namespace {

using testing_support::HomeFixture;

TEST(HomeSounds, TheDailySuitcaseIsHeardHoppingAndOpeningAtTheTap) {
  HomeFixture home({12, 500, 5, [] { platform::Prefs::SetInt("NotificationsPromptShown", 1); }});
  ASSERT_TRUE(home.ok);
  vtest::SetRemoteValue("DailyReward", R"([{"Reward":{"ID":-2,"Count":25},"Probability":100}])");
  vtest::SoundRecorder heard;
  home.Tap("DailyReward");
  ASSERT_TRUE(home.WaitLoaded("Store"));
  ASSERT_TRUE(home.app().RunUntil([&] { return heard.Count("BoingBubble") > 0; }, 4.f)) << "its hop";

  engine::GameObject* row = HomeFixture::At("DailyRewardRow", "Store", "StoreCanvas");
  ASSERT_NE(row, nullptr);
  heard.Clear();
  home.app().Tap(row);
  ASSERT_TRUE(home.app().RunUntil([&] { return heard.Count("CartoonSparkle") > 0; }, 4.f));
  // The tap's click, then the burst: the suitcase pops open with its sparkle.
  EXPECT_EQ(heard.Clips(), (std::vector<std::string>{"buttonClick", "popOpen", "CartoonSparkle"}));
  EXPECT_EQ(home.economy().GetCoins(), 525);
}

}  // namespace
}  // namespace game
