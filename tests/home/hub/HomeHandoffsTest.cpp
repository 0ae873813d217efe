// The home's hand-offs after a level: the celebration waits for the screen to be clear, then the
// starter offer opens by itself when it is due, then the chapter reward unpacks in the suitcase.
#include <gtest/gtest.h>

#include <string>

#include "app/economy/PlayerData.h"
#include "app/popups/PopupService.h"
#include "home/hub/HomeHandoffs.h"
#include "home/suitcase/AnimatedSliderSuitcase.h"
#include "tests/home/HomeFixture.h"

namespace game {
namespace {

using testing_support::HomeFixture;

bool Celebrating() { return HomeFixture::Visible("LevelCompleteBlocker"); }
bool SuitcaseShown() { return HomeFixture::Visible("SuitcasePopup"); }
// The suitcase is flying in, counted over the home screen.
bool SuitcaseFlying() {
  return SuitcaseShown() && HomeSceneCode::i && HomeSceneCode::i->OpenPopupCount() > 0;
}
bool ClaimShown() { return HomeFixture::Visible("SuitcasePopup/TapOverlay"); }
engine::GameObject* StarterPopup() {
  engine::GameObject* popup = PopupService::shownPopup();
  return popup && popup->name.rfind(PopupService::kStarterPopupCanvas, 0) == 0 ? popup : nullptr;
}

// A Kyoto player on level 21: level 20 was a checkpoint, so its 25 coins wait.
HomeFixture::Player OnLevel21(bool won, bool starterDue) {
  HomeFixture::Player player{21, 500, 5, [won] {
                               platform::Prefs::SetString("displayedChanged", "Kyoto");
                               platform::Prefs::SetInt("113Update", 1);
                               platform::Prefs::SetInt("ShouldShowLevelCompleteAnimation", won ? 1 : 0);
                             }};
  player.starterDue = starterDue;
  return player;
}

// No thanks to the video bonus, the claim's tap, and the grant's coins flying to the top bar
// until it shows the total.
void ClaimAndSeeTheCoinsArrive(HomeFixture& home, const std::string& total) {
  const char* noThanks = "SuitcasePopup/ExtraCoins/Body/NoThanksButton";
  ASSERT_TRUE(home.app().RunUntil([&] { return ClaimShown() || HomeFixture::Visible(noThanks); }, 15.f));
  if (HomeFixture::Visible(noThanks)) home.Tap(noThanks);
  ASSERT_TRUE(home.app().RunUntil([] { return ClaimShown(); }, 15.f));
  EXPECT_TRUE(home.boot.Shows("TAP TO CLAIM"));
  home.Tap("SuitcasePopup/TapOverlay");
  ASSERT_TRUE(home.app().RunUntil([] { return !SuitcaseShown(); }, 3.f));
  ASSERT_TRUE(home.app().RunUntil([&] { return HomeFixture::TextOf("Coins") == total; }, 15.f));
  home.app().RunFor(2.f);
  EXPECT_EQ(home.home().OpenPopupCount(), 0);
}

TEST(HomeHandoffs, TheCelebrationThenTheStarterOfferByItselfThenTheChapterReward) {
  HomeFixture home(OnLevel21(true, true));
  ASSERT_TRUE(home.ok);
  vtest::TestApp& app = home.app();
  ASSERT_TRUE(app.RunUntil([] { return Celebrating(); }, 4.f));
  EXPECT_EQ(StarterPopup(), nullptr);
  EXPECT_FALSE(SuitcaseShown());
  // The offer opens by itself once the celebration is over, and is stored as shown.
  ASSERT_TRUE(app.RunUntil([] { return StarterPopup() != nullptr; }, 6.f));
  EXPECT_TRUE(platform::Prefs::HasKey("starterPackLastShown"));
  EXPECT_TRUE(home.boot.Shows("NO THANKS"));
  EXPECT_EQ(home.home().OpenPopupCount(), 1);
  app.RunFor(2.f);
  EXPECT_FALSE(SuitcaseShown()) << "the reward waits for the offer to close";

  // No thanks: the chain goes on to the reward, which unpacks its coins from the bar's mark.
  app.Tap(StarterPopup()->transform().Find("StarterBox/Body/Back")->gameObject());
  ASSERT_TRUE(app.RunUntil([] { return SuitcaseFlying(); }, 3.f));
  EXPECT_EQ(HomeFixture::Events("chapter_reward"), 1);
  EXPECT_EQ(HomeFixture::LastEvent("chapter_reward")["levelNumber"], "20");
  EXPECT_EQ(home.economy().GetCoins(), 525) << "granted as the popup opens";
  EXPECT_EQ(HomeFixture::TextOf("Coins"), "500") << "the counter waits for the coins to fly";
  ClaimAndSeeTheCoinsArrive(home, "525");
}

TEST(HomeHandoffs, WithoutAWinOrADueOfferTheChainGoesStraightToTheRewardOnce) {
  HomeFixture home(OnLevel21(false, false));
  ASSERT_TRUE(home.ok);
  ASSERT_TRUE(home.app().RunUntil([] { return SuitcaseShown(); }, 4.f));
  EXPECT_FALSE(Celebrating());
  EXPECT_EQ(StarterPopup(), nullptr) << "shown a moment ago: within its cooldown";
  ClaimAndSeeTheCoinsArrive(home, "525");
  // Back on the home screen later: the reward is not offered again.
  home.app().LoadScene("Home");
  home.app().RunFor(3.f);
  EXPECT_FALSE(SuitcaseShown());
  EXPECT_EQ(HomeFixture::Events("chapter_reward"), 1);
  EXPECT_EQ(home.economy().GetCoins(), 525);
}

TEST(HomeHandoffs, TheStarterOfferOpensByItselfOncePerCooldown) {
  HomeFixture home(OnLevel21(false, true));
  ASSERT_TRUE(home.ok);
  ASSERT_TRUE(home.app().RunUntil([] { return StarterPopup() != nullptr; }, 4.f));
  home.app().Tap(StarterPopup()->transform().Find("StarterBox/Body/Back")->gameObject());
  ASSERT_TRUE(home.app().RunUntil([] { return SuitcaseShown(); }, 3.f));
  ClaimAndSeeTheCoinsArrive(home, "525");
  // Within the day: a new visit goes without it; a day later it opens again.
  home.app().LoadScene("Home");
  home.app().RunFor(3.f);
  EXPECT_EQ(StarterPopup(), nullptr);
  home.app().clock().Advance(engine::TimeSpan::FromHours(25));
  home.app().LoadScene("Home");
  EXPECT_TRUE(home.app().RunUntil([] { return StarterPopup() != nullptr; }, 4.f));
}

TEST(HomeHandoffs, ACelebrationWaitsForTheMissionCardToSettle) {
  // The first mission is introduced by its cards.
  HomeFixture::Player player = OnLevel21(true, false);
  player.missionRunning = false;
  HomeFixture home(player);
  ASSERT_TRUE(home.ok);
  int countedBefore = 0;
  ASSERT_TRUE(home.app().RunUntil(
      [&] {
        if (!Celebrating()) countedBefore = std::max(countedBefore, home.home().OpenPopupCount());
        return Celebrating();
      },
      8.f));
  EXPECT_GE(countedBefore, 1) << "the mission card was counted over the screen first";
  EXPECT_FALSE(home.economy().Data().ShouldShowLevelCompleteAnimation()) << "it plays once";
  ASSERT_TRUE(home.app().RunUntil([] { return !Celebrating(); }, 6.f));
  ASSERT_TRUE(home.app().RunUntil([] { return SuitcaseShown(); }, 3.f));
}

}  // namespace
}  // namespace game
