/*
 * Drives the simulated rewarded ads as a game would, by initialising, loading and showing, and
 * checks which events come back and in what order. A log writes each event as a line, so tests
 * compare whole sequences. Shows are moved on by running the app's frames, since the video counts
 * game time. The fixture starts the app before the log subscribes to the static events. The last
 * test needs no app and steps the countdown by hand.
 */
#include "platform/ads/RewardedAds.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "platform/ads/SimulatedVideoOverlay.h"
#include "platform/http/ServiceConfig.h"
#include "tests/support/TestApp.h"

namespace {
using platform::RewardedAds;
using platform::SimulatedOutcome;

const std::string kUnit = "0123456789abcdef";

// Every event of the SDK as one line, in order.
class AdEventLog {
 public:
  // The listeners capture this log's address and the log does not remove them, so it has to stay
  // alive for as long as events can fire.
  AdEventLog() {
    RewardedAds::OnInitialized.Add([this] { lines.push_back("initialised"); });
    RewardedAds::OnLoaded.Add([this](std::string, platform::AdInfo) { lines.push_back("loaded"); });
    RewardedAds::OnLoadFailed.Add([this](std::string, platform::AdErrorInfo e) {
      lines.push_back("load failed " + std::to_string(e.Code));
    });
    RewardedAds::OnDisplayed.Add(
        [this](std::string, platform::AdInfo i) { lines.push_back("displayed " + i.Placement); });
    RewardedAds::OnDisplayFailed.Add([this](std::string, platform::AdErrorInfo e, platform::AdInfo) {
      lines.push_back("display failed " + std::to_string(e.Code));
    });
    RewardedAds::OnClicked.Add([this](std::string, platform::AdInfo) { lines.push_back("clicked"); });
    RewardedAds::OnHidden.Add([this](std::string, platform::AdInfo) { lines.push_back("hidden"); });
    RewardedAds::OnRewardReceived.Add(
        [this](std::string, platform::AdReward, platform::AdInfo) { lines.push_back("reward"); });
    RewardedAds::OnRevenuePaid.Add([this](std::string, platform::AdInfo) { lines.push_back("revenue"); });
  }
  std::vector<std::string> lines;
};

class RewardedAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = std::make_unique<vtest::TestApp>();
    log_ = std::make_unique<AdEventLog>();
  }
  // Members are destroyed in reverse order, which would end the log before the app. Ending the app
  // here keeps the listeners' target alive while it shuts down.
  void TearDown() override { app_.reset(); }
  // Leaves a 3 s video loaded, where the outcome allows it. A frame follows each of the two steps,
  // and their events must have arrived by then: tests ask for readiness straight after this.
  void Configure(SimulatedOutcome outcome) {
    RewardedAds::SetSimulation({outcome, 3.0, 1.0});
    RewardedAds::InitializeSdk();
    app_->RunFrames(1);
    RewardedAds::LoadRewardedAd(kUnit);
    app_->RunFrames(1);
  }
  // Looked up by name in the persistent scene at each call; null while no video is up.
  engine::GameObject* Overlay() {
    return engine::SceneManager::PersistentScene().Find("SimulatedRewardedVideo");
  }

  std::unique_ptr<vtest::TestApp> app_;
  std::unique_ptr<AdEventLog> log_;
};

TEST_F(RewardedAdsTest, AWatchedVideoRewardsBeforeItHides) {
  Configure(SimulatedOutcome::Success);
  ASSERT_TRUE(RewardedAds::IsRewardedAdReady(kUnit));
  RewardedAds::ShowRewardedAd(kUnit, "suitcase");
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_FALSE(RewardedAds::IsRewardedAdReady(kUnit));  // one show per load

  // 2.9 s and then 0.2 s more stand on either side of the video's 3 s.
  app_->RunFor(2.9f);
  EXPECT_TRUE(RewardedAds::IsShowing());
  app_->RunFor(0.2f);
  EXPECT_FALSE(RewardedAds::IsShowing());
  // IsShowing turns false at once, while the overlay object is given one more frame to go.
  app_->RunFrames(1);
  EXPECT_EQ(Overlay(), nullptr);
  // The reward comes before "hidden", so a listener that acts on the closing already knows whether
  // there was one.
  EXPECT_EQ(log_->lines, (std::vector<std::string>{"initialised", "loaded", "displayed suitcase", "revenue",
                                                   "reward", "hidden"}));
}

TEST_F(RewardedAdsTest, EachConfiguredOutcomeReportsItsEvents) {
  // A stopped video brings revenue but no reward. NoFill fails at the load, and the show then
  // gives -24, as for an ad that was not loaded. Failure loads well and fails at the show with
  // -23, the code also given while another video plays.
  struct Case {
    SimulatedOutcome outcome;
    std::vector<std::string> expected;
  } cases[] = {
      {SimulatedOutcome::PlayerStopped, {"loaded", "displayed morecards1", "revenue", "hidden"}},
      {SimulatedOutcome::NoFill, {"load failed 204", "display failed -24"}},
      {SimulatedOutcome::Failure, {"loaded", "display failed -23"}},
  };
  for (const auto& c : cases) {
    // The next line destroys the old log, whose address its listeners hold, so the ads are reset
    // before that. The new log subscribes ahead of Configure and so catches "initialised" too.
    RewardedAds::Reset();
    log_ = std::make_unique<AdEventLog>();
    Configure(c.outcome);
    RewardedAds::ShowRewardedAd(kUnit, "morecards1");
    app_->RunFor(5);
    auto lines = log_->lines;
    lines.erase(lines.begin());  // "initialised"
    EXPECT_EQ(lines, c.expected) << platform::ToString(c.outcome);
    EXPECT_FALSE(RewardedAds::IsShowing());
  }
}

TEST_F(RewardedAdsTest, ThePlayerClosingTheOverlayEndsItWithoutAReward) {
  Configure(SimulatedOutcome::Success);
  RewardedAds::ShowRewardedAd(kUnit, "checkpoint");
  app_->RunFor(1);
  auto* overlay = Overlay()->GetComponent<platform::SimulatedVideoOverlay>();
  ASSERT_NE(overlay, nullptr);
  // 1 s of the 3 has run. The tolerance leaves room for time counted in whole frames.
  EXPECT_NEAR(overlay->RemainingSeconds(), 2.0, 0.05);
  auto* secondsLeft =
      Overlay()->transform().Find("Video/SecondsLeft")->gameObject()->GetComponent<engine::Text>();
  EXPECT_EQ(secondsLeft->text(), "2");

  app_->Tap(Overlay()->transform().Find("Video")->gameObject());  // a tap on the video is a click on the ad
  app_->RunFrames(1);
  EXPECT_TRUE(RewardedAds::IsShowing());
  app_->Tap(Overlay()->transform().Find("Video/Close")->gameObject());
  app_->RunFrames(1);
  EXPECT_FALSE(RewardedAds::IsShowing());
  // Closed with about 2 s left: the revenue was already reported at the display, the reward is
  // missing.
  EXPECT_EQ(log_->lines, (std::vector<std::string>{"initialised", "loaded", "displayed checkpoint", "revenue",
                                                   "clicked", "hidden"}));
}

TEST_F(RewardedAdsTest, TheVideoPlaysOnGameTime) {
  Configure(SimulatedOutcome::Success);
  RewardedAds::ShowRewardedAd(kUnit, "suitcase");
  engine::Time::timeScale = 0;
  app_->RunFor(5);
  EXPECT_TRUE(RewardedAds::IsShowing());
  // The frozen 5 s did not count, so the full 3 s are still ahead and 3.1 s carries the video past
  // its end.
  engine::Time::timeScale = 1;
  app_->RunFor(3.1f);
  EXPECT_FALSE(RewardedAds::IsShowing());
}

TEST_F(RewardedAdsTest, ShowsThatCannotPlayFailInsteadOfHanging) {
  RewardedAds::SetSimulation({SimulatedOutcome::Success, 3.0, 1.0});
  RewardedAds::LoadRewardedAd(kUnit);  // before initialisation: nothing happens
  app_->RunFrames(2);
  EXPECT_FALSE(RewardedAds::IsRewardedAdReady(kUnit));
  // With nothing loaded the show fails at once. Its -24 is the first line of the log, ahead of
  // "initialised".
  RewardedAds::ShowRewardedAd(kUnit, "suitcase");

  Configure(SimulatedOutcome::Success);
  RewardedAds::ShowRewardedAd(kUnit, "suitcase");
  RewardedAds::ShowRewardedAd(kUnit, "checkpoint");  // while one plays
  app_->RunFor(3.2f);
  // The refused second show leaves the first one running: its -23 falls between the first one's
  // revenue and its reward.
  EXPECT_EQ(log_->lines,
            (std::vector<std::string>{"display failed -24", "initialised", "loaded", "displayed suitcase",
                                      "revenue", "display failed -23", "reward", "hidden"}));
}

TEST_F(RewardedAdsTest, TheSimulationFollowsTheConfiguration) {
  platform::ServiceConfig::Set(
      nlohmann::json::parse(R"({"sdk":{"simulatedAds":{"outcome":"nofill","videoSeconds":2}}})"));
  EXPECT_EQ(RewardedAds::Simulation().outcome, SimulatedOutcome::NoFill);
  EXPECT_DOUBLE_EQ(RewardedAds::Simulation().videoSeconds, 2);
  // Load replaces the configuration set above, and the outcome is Success again without a call to
  // SetSimulation.
  platform::ServiceConfig::Load();
  EXPECT_EQ(RewardedAds::Simulation().outcome, SimulatedOutcome::Success);
}

TEST(SimulatedVideoTest, EndsWatchedOrStoppedExactlyOnce) {
  // The second argument is the moment of stopping; with -1 the video runs to its end. Advance
  // returns true in the one call that ends it: 2.99 + 0.02 = 3.01 passes 3. After that both
  // Advance and Close return false.
  platform::SimulatedVideo watched(3, -1);
  EXPECT_FALSE(watched.Advance(2.99));
  EXPECT_TRUE(watched.Advance(0.02));
  EXPECT_FALSE(watched.Advance(1));
  EXPECT_FALSE(watched.Close());
  EXPECT_EQ(watched.state(), platform::SimulatedVideo::State::Watched);

  platform::SimulatedVideo stopped(3, 1);
  // Reaching the stop time exactly is enough: 1.0 s ends it as Stopped, with 2 of the 3 s
  // unplayed.
  EXPECT_TRUE(stopped.Advance(1.0));
  EXPECT_EQ(stopped.state(), platform::SimulatedVideo::State::Stopped);
}

}  // namespace
