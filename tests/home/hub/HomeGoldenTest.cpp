// The home screen's motion as the window draws it, against its references in tests/golden/.
#include <gtest/gtest.h>

#include "platform/settings/SettingsStore.h"
#include "tests/home/HomeFixture.h"
#include "tests/support/GoldenShot.h"

namespace game {
namespace {

using testing_support::BootFixture;
using testing_support::GoldenShot;
using testing_support::HomeFixture;

TEST(HomeGolden, ACompletedMissionsRewardLeavingTheBarForTheMiddle) {
  GoldenShot shot;
  BootFixture boot;
  // The window's size from the start, as the game's window has it.
  GoldenShot::Fit();
  // The mission's goal was met by the last level (its gain lost with the app's close).
  HomeFixture::Player player{25, 500, 5, [] {
                               platform::Prefs::SetInt("missionId", 1);
                               platform::Prefs::SetInt("currentProgress", 1500);
                             }};
  player.missionRunning = false;
  HomeFixture::Seed(player);
  ASSERT_TRUE(boot.Boot() && boot.RunUntilScene("Home"));
  // Mid-flight, the screen dimming behind it and its sparkles trailing.
  boot.app.RunFor(0.5f);
  GoldenShot::ExpectLooksLike("mission_reward_flight");
}

}  // namespace
}  // namespace game
