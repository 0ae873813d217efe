// The starter offer on the home screen: shown above its level with its countdown, gone once its
// days run out or it is bought, and the offer's timing read back from its stored forms.
#include <gtest/gtest.h>

#include <string>

#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/popups/PopupService.h"
#include "app/store/StarterBundle.h"
#include "daily/liveevent/EventPopupDialog.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "level/store/AnimatedStorePurchase.h"
#include "platform/settings/SettingsStore.h"
#include "tests/home/HomeFixture.h"

using namespace game;
using game::testing_support::HomeFixture;

namespace {

bool ButtonShown() { return HomeFixture::Visible("StarterPack"); }

// Tests call this after changing the offer's state, because whether the button is there is checked
// against a freshly loaded home. The extra frames let the new scene start before anything is read
// from it.
void ReloadHome(HomeFixture& home) {
  home.app().LoadScene("Home");
  home.app().RunFrames(3);
}

}  // namespace

TEST(StarterOffer, ShowsAboveItsLevelCountsDownAndTimesOut) {
  // Level 11 is the lowest that starts the offer: the next test finds nothing started at 10.
  HomeFixture home({.level = 11});
  ASSERT_TRUE(home.ok);
  ASSERT_TRUE(platform::Prefs::HasKey("StarterPackStarted")) << "the home starts the offer above its level";
  EXPECT_TRUE(ButtonShown());
  // The offer lasts 72 hours. A few frames have already passed, so slightly less is left, and the
  // label drops the started hour: 2 days and 23 whole hours.
  EXPECT_EQ(HomeFixture::TextOf("StarterPack"), "2d 23h");
  EXPECT_TRUE(StarterBundle::HasTimeLeft());

  // Just under 72 hours less 47 leaves just under 25, which reads as one day and no whole hour.
  home.app().clock().Advance(engine::TimeSpan::FromHours(47));
  home.app().RunFrames(2);
  EXPECT_EQ(HomeFixture::TextOf("StarterPack"), "1d 0h");

  // 47 and 25 make the full 72 hours, so the time is used up whatever the frames added.
  home.app().clock().Advance(engine::TimeSpan::FromHours(25));
  home.app().RunFrames(2);
  EXPECT_FALSE(StarterBundle::ShouldShow());
  EXPECT_FALSE(StarterBundle::HasTimeLeft());
  // The label of the home that is already open stops at zero instead of going negative. The button
  // is expected to be gone only after the reload.
  EXPECT_EQ(HomeFixture::TextOf("StarterPack"), "0d 0h");
  ReloadHome(home);
  EXPECT_FALSE(ButtonShown()) << "an offer that ran out is not shown again";
}

TEST(StarterOffer, IsOffAtItsOwnLevelAndOnceBought) {
  {
    // The inner block destroys this home before the next one is built, so two are never alive
    // together.
    HomeFixture home({.level = 10});
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(platform::Prefs::HasKey("StarterPackStarted")) << "not started at exactly its level";
    EXPECT_FALSE(StarterBundle::ShouldShow());
  }
  HomeFixture home({.level = 30});
  EXPECT_TRUE(ButtonShown());
  // Only the purchase flag changes here. The offer still has nearly all its time left, so the flag
  // alone has to hide the button.
  home.economy().Data().SetStarterPackPurchased(true);
  ReloadHome(home);
  EXPECT_FALSE(ButtonShown());
}

TEST(StarterOffer, ItsPopupShowsTheBoxAndBuyingGrantsOnceAndEndsTheOffer) {
  HomeFixture home({.level = 15, .coins = 100});
  ASSERT_TRUE(ButtonShown());
  home.Tap("StarterPack");
  engine::GameObject* popup = PopupService::shownPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(home.home().OpenPopupCount(), 1);
  auto text = [popup](const std::string& path) {
    engine::Transform* t = popup->transform().Find(path);
    engine::Text* label = t ? t->gameObject()->GetComponentInChildren<engine::Text>() : nullptr;
    return label ? label->text() : std::string("<none>");
  };
  const StarterPackInfo info = StarterBundle::Info();
  EXPECT_EQ(text("StarterBox/Body/PackageName"), info.bundleName);
  EXPECT_EQ(text("StarterBox/Body/EndsIn"), StarterBundle::GetStarterText(info.timeLeftFormat));
  // A result of 0 from rfind with start 0 means the text begins with this prefix. The last minute
  // digit and the seconds stay open, since they depend on how many frames have run.
  EXPECT_EQ(text("StarterBox/Body/TimeLeft").rfind("<align=\"left\">2D 23:5", 0), 0u);
  EXPECT_EQ(text("StarterBox/Body/Box/Coins"), "500");
  EXPECT_EQ(text("StarterBox/Body/Box/Count0"), "x3");  // the undos

  // Back closes it and gives the popup count back.
  home.app().Tap(popup->transform().Find("StarterBox/Body/Back")->gameObject());
  home.app().RunFrames(2);
  EXPECT_EQ(PopupService::shownPopup(), nullptr);
  EXPECT_EQ(home.home().OpenPopupCount(), 0);

  home.Tap("StarterPack");
  popup = PopupService::shownPopup();
  ASSERT_NE(popup, nullptr);
  // Read before buying, so the check holds for any starting stock of undos.
  const int undos = home.economy().GetItemCount(ItemIDs::Undo);
  engine::GameObject* buy = popup->transform().Find("StarterBox/Body/Buy")->gameObject();
  home.app().Tap(buy);
  home.app().RunFrames(2);
  // The balance is 100 + 500 as soon as the purchase is done, while the counter on screen still
  // shows the old amount.
  EXPECT_EQ(home.economy().GetCoins(), 600);
  EXPECT_EQ(home.economy().GetItemCount(ItemIDs::Undo), undos + 3);
  EXPECT_TRUE(home.economy().Data().StarterPackPurchased());
  EXPECT_EQ(PopupService::shownPopup(), nullptr);
  EXPECT_EQ(home.home().OpenPopupCount(), 0);
  // The bought coins fly to the counter, which counts up from the balance before them.
  EXPECT_EQ(HomeFixture::TextOf("Coins"), "100");
  AnimatedStorePurchase* grant = home.home().animatedStorePurchaseRewardType.get();
  ASSERT_NE(grant, nullptr);
  EXPECT_TRUE(grant->IsPlaying());
  // The end of the grant animation is not the end of the counting, so the counter gets three more
  // seconds before it is read.
  ASSERT_TRUE(home.app().RunUntil([&] { return !grant->IsPlaying(); }, 20.f));
  home.app().RunFor(3.f);
  EXPECT_EQ(HomeFixture::TextOf("Coins"), "600");
  ReloadHome(home);
  EXPECT_FALSE(ButtonShown());
}

TEST(StarterOffer, ReadsItsStoredTimesAndTheCooldown) {
  vtest::TestApp app;
  const engine::DateTime utc(2026, 3, 14, 10, 0, 0, 0, engine::DateTimeKind::Utc);
  // Setting the top bit over UTC ticks makes the signed number negative, hence the leading minus.
  // The reader has to remove that bit and take the rest as UTC, without shifting by the zone.
  const std::string packed =
      std::to_string(static_cast<int64_t>(static_cast<uint64_t>(utc.Ticks()) | (uint64_t{1} << 63)));
  ASSERT_EQ(packed.front(), '-');
  EXPECT_EQ(StarterBundle::ReadStoredTime(packed)->Ticks(), utc.Ticks());
  // Plain ticks are a local wall-clock time (the test's zone is an hour ahead).
  const engine::DateTime local = utc.Add(engine::TimeSpan::FromHours(1));
  // 11:00 on the local clock has to come back as 10:00 UTC.
  EXPECT_EQ(StarterBundle::ReadStoredTime(std::to_string(local.Ticks()))->Ticks(), utc.Ticks());
  // Empty text, no number, a number with letters behind it, and twenty digits, which overflow 64
  // bits. Each has to give no value rather than a partly read one.
  for (const char* bad : {"", "soon", "12abc", "99999999999999999999"})
    EXPECT_FALSE(StarterBundle::ReadStoredTime(bad)) << bad;

  EXPECT_LT(StarterBundle::TimeToNextAutoPopup().ticks, 0) << "never popped up";
  platform::Prefs::SetString("starterPackLastShown", std::to_string(engine::Clock::Now().Ticks()));
  const double hours = StarterBundle::TimeToNextAutoPopup().TotalHours();
  // A popup shown just now leaves the whole cooldown to wait. The tolerance of 0.01 hours is 36
  // seconds.
  EXPECT_NEAR(hours, StarterBundle::Info().cooldownTimeHours, 0.01);

  // Hours, minutes and seconds are padded to two digits, the days are not.
  EXPECT_EQ(StarterBundle::TimeLeftText(engine::TimeSpan::FromSeconds(2 * 86400 + 3 * 3600 + 4 * 60 + 5)),
            "<align=\"left\">2D 03:04:05");
  EXPECT_EQ(StarterBundle::GetStarterText("ends in: "), "ENDS IN");
}

// An offer that cannot be shown gives the home's popup count back, so its taps stay live.
TEST(StarterOffer, AnOfferThatCannotBeShownLeavesTheHomeScreenLive) {
  HomeFixture home({.level = 11});
  ASSERT_TRUE(home.ok);
  ASSERT_TRUE(ButtonShown());
  // The real popup comes back afterwards: later tests in this process show it.
  const engine::Templates::Builder real = engine::Templates::Find(PopupService::kStarterPopupCanvas);
  engine::Templates::Register(PopupService::kStarterPopupCanvas, [](engine::Transform*) { return nullptr; });
  // Until the real builder is back, the checks are EXPECT and not ASSERT: an early return would
  // leave the null builder registered for later tests.
  home.Tap("StarterPack");
  EXPECT_EQ(PopupService::shownPopup(), nullptr);
  EXPECT_EQ(home.home().OpenPopupCount(), 0);
  EXPECT_TRUE(EventPopupDialog::EventButtonEnabled) << "the live event's button answers again";
  if (real) engine::Templates::Register(PopupService::kStarterPopupCanvas, real);
}
