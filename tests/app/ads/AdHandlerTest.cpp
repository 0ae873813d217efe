/*
 * Plays the rewarded-video screen by taps in several scenes and checks what the player would see:
 * captions, messages, coins, the popup count and the stored number of videos seen. A test picks an
 * outcome with Simulate if it needs one, then calls Load, which creates the ad manager before the
 * scene. Videos end in one of two ways: a timed simulated video plays out in app time, or, with
 * simulatedAdsOnly, a popup offers buttons that choose the ending. A separate test at the end
 * checks where a banner is placed.
 */
#include <gtest/gtest.h>

#include "app/ads/AdHandler.h"
#include "app/ads/AdMediationAppLovin.h"
#include "app/ads/PopupEditorAd.h"
#include "app/ads/RewardedVideoScene.h"
#include "app/ads/TestAd_Banner.h"
#include "engine/core/Time.h"
#include "platform/device/Attribution.h"
#include "platform/settings/SettingsStore.h"
#include "tests/app/AdFixture.h"

namespace game::test {
namespace {

using platform::SimulatedOutcome;
using Screen = RewardedVideoScreen;

// The rewarded-video screen loaded as "Home", "Game" or another scene, played by taps.
class RewardedButtonTest : public AdTest {
 protected:
  // The same screen class is registered under three names, so what changes between tests is the
  // scene name that the ad code sees.
  RewardedButtonTest() {
    for (const char* name : {"Home", "Game", "Elsewhere"}) Screen::Register(name);
  }

  // The manager has to exist before the scene loads, so that the screen finds it when it starts. A
  // failed ASSERT leaves just this helper, not the test that called it, which then goes on to its
  // own checks.
  void Load(const std::string& scene, bool simulatedAdsOnly = false) {
    AdManagerVorna::Create(simulatedAdsOnly);
    ASSERT_TRUE(app.LoadScene(scene));
  }
  static engine::GameObject* Canvas() { return RootObject("Canvas"); }
  static std::string Caption() { return TextOf(Canvas(), "Watch/Text"); }
  static std::string Message() { return TextOf(Canvas(), "Message"); }
  static std::string Coins() { return TextOf(Canvas(), "Coins/Value"); }
  // A missing spinner counts as not shown. A test that expects it gone should therefore first have
  // seen it shown, as the first test does.
  static bool SpinnerShown() {
    engine::GameObject* spinner = Child(Canvas(), "Spinner");
    return spinner && spinner->activeSelf();
  }
  static int Seen() { return platform::Prefs::GetInt(AdHandler::kSeenKey, 0); }
  void TapWatch() { app.Tap(Child(Canvas(), "Watch")); }
  static engine::GameObject* AdPopup() { return RootObject("PopupEditorAd"); }
  // The popup's button objects are named by their labels. The two frames let the popup act on the
  // tap and the answer reach the screen before the caller checks either.
  void TapAdButton(const std::string& label) {
    engine::GameObject* button = Child(AdPopup(), "ButtonHolder/" + label);
    ASSERT_NE(button, nullptr) << label;
    app.Tap(button);
    app.RunFrames(2);
  }
  // Counts from 0 in the order the events were sent. Past the end it returns a text that matches
  // no placement, so a missing event fails the comparison instead of reading out of bounds.
  std::string ShownPlacement(size_t k) const {
    auto shown = Events("adShown");
    return k < shown.size() ? Param(shown[k], "placement") : "<not shown>";
  }
};

TEST_F(RewardedButtonTest, TheButtonWaitsUpToTwoSecondsThenSaysNoVideo) {
  Simulate(SimulatedOutcome::NoFill);
  Load("Home");
  app.RunFrames(2);
  EXPECT_EQ(Caption(), Screen::kWaiting);
  EXPECT_TRUE(SpinnerShown());
  // Two frames plus 1.8 s stay under the two-second limit, and the next 0.3 s carry the total past
  // 2.1 s, so the two checks close in on the limit from both sides.
  app.RunFor(1.8f);
  EXPECT_EQ(Caption(), Screen::kWaiting);
  app.RunFor(0.3f);
  EXPECT_EQ(Caption(), Screen::kNotReady);
  EXPECT_FALSE(SpinnerShown());

  // A press without a video asks for one and changes nothing on the screen.
  TapWatch();
  app.RunFrames(2);
  EXPECT_TRUE(app.HasLog("NOT READY"));
  EXPECT_EQ(Caption(), Screen::kNotReady);
  EXPECT_EQ(RootObject("SimulatedRewardedVideo"), nullptr);
  EXPECT_EQ(Seen(), 0);
}

TEST_F(RewardedButtonTest, InTheGameSceneTheReadyCheckAnswersAtOnce) {
  Simulate(SimulatedOutcome::NoFill);
  Load("Game");
  // The same lack of a video as in the test above, but two frames must be enough here, where Home
  // keeps the waiting caption for two seconds.
  app.RunFrames(2);
  EXPECT_EQ(Caption(), Screen::kNotReady);
}

TEST_F(RewardedButtonTest, AWatchedSuitcaseVideoGrantsItsCoinsOnceAndCountsThePopup) {
  Load("Home");
  // The first video needs some app time to load. The test stops if it does not, because a tap
  // before then would open no video.
  ASSERT_TRUE(app.RunUntil([] { return Caption() == Screen::kReady; }, 1.f));
  EXPECT_EQ(Coins(), "0");
  TapWatch();
  ASSERT_NE(RootObject("SimulatedRewardedVideo"), nullptr);
  EXPECT_EQ(TextOf(Canvas(), "Popups"), "Open popups: 1");
  EXPECT_EQ(TextOf(RootObject("SimulatedRewardedVideo"), "Video/Title"), "Reward Ad");
  // Every piece of the look has its picture.
  for (const char* piece : {"Video/Picture", "Video/Close", "Video/AdBadge/Icon"}) {
    engine::GameObject* object = Child(RootObject("SimulatedRewardedVideo"), piece);
    ASSERT_NE(object, nullptr) << piece;
    EXPECT_NE(object->GetComponent<engine::Image>()->sprite(), nullptr) << piece;
  }
  for (const char* piece : {"Spinner", "VideoIcon", "Coins/Icon"})
    EXPECT_NE(Child(Canvas(), piece)->GetComponent<engine::Image>()->sprite(), nullptr) << piece;
  // The simulated video lasts 3 s, so 3.5 s let it run out and close by itself without a tap.
  app.RunFor(3.5f);
  EXPECT_EQ(RootObject("SimulatedRewardedVideo"), nullptr);
  EXPECT_EQ(Coins(), "25");
  EXPECT_EQ(Message(), Screen::kRewarded);
  EXPECT_EQ(TextOf(Canvas(), "Popups"), "Open popups: 0");
  EXPECT_EQ(Seen(), 1);
  EXPECT_EQ(ShownPlacement(0), "suitcase");
  // After a bonus video the button stays ready.
  EXPECT_EQ(Caption(), Screen::kReady);
  // A reward granted a second time during these five seconds would show as 50.
  app.RunFor(5);
  EXPECT_EQ(Coins(), "25");
}

TEST_F(RewardedButtonTest, ASuitcaseVideoClosedEarlyGrantsNothingAndSaysSo) {
  Load("Home");
  ASSERT_TRUE(app.RunUntil([] { return Caption() == Screen::kReady; }, 1.f));
  TapWatch();
  app.RunFor(0.5f);
  engine::GameObject* video = RootObject("SimulatedRewardedVideo");
  ASSERT_NE(video, nullptr);
  // After 0.5 s of a 3 s video 2.5 s remain, and the label says 3, so it rounds up. The bar stands
  // near 0.5 / 3, about 0.17.
  EXPECT_EQ(TextOf(video, "Video/SecondsLeft"), "3");
  // The bar shows the share of the video played.
  EXPECT_NEAR(Child(video, "Video/Progress")->GetComponent<engine::Image>()->fillAmount(), 0.5f / 3, 0.03f);
  app.Tap(Child(video, "Video/Close"));
  // After an early close the adapter still waits its grace period for a late reward, so the
  // outcome is settled once that time has passed.
  app.RunFor(AdMediationAppLovin::kRewardGraceSeconds + 0.2f);
  EXPECT_EQ(Coins(), "0");
  EXPECT_EQ(Message(), Screen::kNoReward);
  EXPECT_EQ(Seen(), 1);
  EXPECT_EQ(TextOf(Canvas(), "Popups"), "Open popups: 0");
  // The button may take up to 2.5 s to come back here, whereas after a rewarded video it has to be
  // ready already.
  ASSERT_TRUE(app.RunUntil([] { return Caption() == Screen::kReady; }, 2.5f));
}

TEST_F(RewardedButtonTest, ExtraCardVideosThroughTheSimulatedAdButtons) {
  Load("Game", true);
  app.RunFrames(2);
  ASSERT_EQ(Caption(), Screen::kReady);

  TapWatch();
  ASSERT_NE(AdPopup(), nullptr);
  EXPECT_EQ(TextOf(AdPopup(), "Tx_Desc"), "RV\nmorecards1\nReward Ad\n" + AdManagerVorna::RewardedAdUnit());
  for (const char* label : {PopupEditorAd::kClickOn, PopupEditorAd::kTriggerFailure,
                            PopupEditorAd::kCloseTooEarly, PopupEditorAd::kCloseSuccess})
    EXPECT_EQ(TextOf(AdPopup(), std::string("ButtonHolder/") + label + "/Text"), label);

  // A tap on the ad keeps it up and tells the attribution service.
  TapAdButton(PopupEditorAd::kClickOn);
  ASSERT_NE(AdPopup(), nullptr);
  // The click is expected as the latest record. The emptiness check comes first because back() on
  // an empty list is undefined.
  auto clicks = platform::Attribution::Recorded();
  ASSERT_FALSE(clicks.empty());
  EXPECT_EQ(clicks.back().name, "af_ad_click");
  EXPECT_EQ(clicks.back().values.at("placement"), "reward");

  // A second request while the ad is up is refused: answered, and not logged as shown.
  int refused = -1;
  // The answer has to arrive within the call itself, since no frame runs before the next line
  // reads it. Left unanswered, the code would stay at -1.
  AdManager::i->ShowRewardedVideo(AdId::RV, "checkpoint", [&](int code) { refused = code; });
  EXPECT_EQ(refused, AdResponses::Failure);
  EXPECT_EQ(Events("adShown").size(), 1u);

  TapAdButton(PopupEditorAd::kCloseTooEarly);
  EXPECT_EQ(AdPopup(), nullptr);
  EXPECT_EQ(Coins(), "0");
  EXPECT_EQ(Message(), Screen::kNoReward);
  EXPECT_EQ(Caption(), Screen::kReady);

  TapWatch();
  TapAdButton(PopupEditorAd::kTriggerFailure);
  EXPECT_EQ(Coins(), "0");
  EXPECT_EQ(Message(), Screen::kNoReward);
  EXPECT_EQ(Events("adFailedToShow").size(), 2u);  // the refused request and this one

  TapWatch();
  TapAdButton(PopupEditorAd::kCloseSuccess);
  EXPECT_EQ(Coins(), "25");
  EXPECT_EQ(Message(), Screen::kRewarded);

  TapWatch();
  // Fourteen characters cover the slot, the placement and their line breaks: 2 + 1 + 10 + 1. The
  // number in the placement moved on after the rewarded video, while the stopped and the failed
  // one had left it at morecards1.
  EXPECT_EQ(TextOf(AdPopup(), "Tx_Desc").substr(0, 14), "RV\nmorecards2\n");
  TapAdButton(PopupEditorAd::kCloseSuccess);
  EXPECT_EQ(Coins(), "50");
  // One for each of the four taps on Watch, including the stopped and the failed video. The
  // refused request adds nothing.
  EXPECT_EQ(Seen(), 4);
  // The second entry belongs to the video that failed: it had already opened, so it is logged as
  // shown, unlike the refused request.
  const std::vector<std::string> placements = {"morecards1", "morecards1", "morecards1", "morecards2"};
  for (size_t k = 0; k < placements.size(); ++k) EXPECT_EQ(ShownPlacement(k), placements[k]) << k;
}

TEST_F(RewardedButtonTest, APressInAnotherSceneShowsNothing) {
  Load("Elsewhere", true);
  app.RunFrames(2);
  ASSERT_EQ(Caption(), Screen::kReady);
  // The caption says ready, so it is the scene and not the lack of a video that keeps this tap
  // from opening an ad.
  TapWatch();
  app.RunFrames(2);
  EXPECT_EQ(AdPopup(), nullptr);
  EXPECT_EQ(Seen(), 0);
  EXPECT_TRUE(Events("adShown").empty());
}

TEST_F(RewardedButtonTest, WithoutAVideoOrAConnectionTheDirectOfferSaysWhy) {
  Simulate(SimulatedOutcome::NoFill);
  Load("Elsewhere");
  app.Tap(Child(Canvas(), "ShowDirect"));
  ASSERT_TRUE(AwaitRealtime([] { return SpinnerUp(); }));
  // The wait for a video runs in app time and gives up after about 23.8 s, which the limit of 30 s
  // leaves room for.
  ASSERT_TRUE(app.RunUntil([] { return !Message().empty(); }, 30.f));
  EXPECT_EQ(Message(), Screen::kFailed);
  EXPECT_EQ(Coins(), "0");

  online = false;
  app.Tap(Child(Canvas(), "ShowDirect"));
  ASSERT_TRUE(AwaitRealtime([] { return !Message().empty(); }));
  EXPECT_EQ(Message(), Screen::kFailed);
  app.RunFrames(1);
  ASSERT_NE(Alert(), nullptr);
  EXPECT_EQ(Shown(Alert()->titleText), AdManagerVorna::kNoConnectionTitle);
}

TEST_F(RewardedButtonTest, TheDirectOfferSaysHowAVideoEnded) {
  Load("Elsewhere", true);
  // The direct offer has separate texts for a stopped and a failed video, where the Watch button
  // shows kNoReward for both.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {PopupEditorAd::kCloseSuccess, Screen::kRewarded},
      {PopupEditorAd::kCloseTooEarly, Screen::kStopped},
      {PopupEditorAd::kTriggerFailure, Screen::kFailed},
  };
  for (const auto& [button, said] : cases) {
    app.Tap(Child(Canvas(), "ShowDirect"));
    ASSERT_NE(AdPopup(), nullptr) << button;
    EXPECT_EQ(TextOf(AdPopup(), "Tx_Desc").substr(0, 14), "RV\ncheckpoint\n");
    TapAdButton(button);
    EXPECT_EQ(Message(), said) << button;
  }
  // Just the first of the three rounds ended in a reward, so the total stays at one grant of 25.
  EXPECT_EQ(Coins(), "25");
}

TEST_F(RewardedButtonTest, ABonusVideoThatEndsAfterTheHomeScreenWentTouchesNothingOfIt) {
  Load("Home");
  ASSERT_TRUE(app.RunUntil([] { return Caption() == Screen::kReady; }, 1.f));
  // A stand-in home screen that counts its popups; it goes while the video plays.
  engine::GameObject* home = engine::CreateObject("HomeScreen");
  int toggles = 0;
  // Passing the home object ties the callback to that object's life. Opening the video brings the
  // count to 1, and a call at its end, after the scene change took the object away, would make it
  // 2.
  AdHandler::SetHomePopupStatus([&](bool) { ++toggles; }, home);
  TapWatch();
  EXPECT_EQ(toggles, 1);
  ASSERT_TRUE(app.LoadScene("Elsewhere"));
  app.RunFor(3.5f);
  EXPECT_EQ(toggles, 1);
  EXPECT_EQ(Seen(), 1) << "the video still counts";
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST(TestAdBanner, SitsBelowTheTopOfItsRootRectangle) {
  vtest::TestApp app;
  engine::GameObject* root = engine::CreateObject("BannerRoot");
  root->transform().SetSizeDelta({1080, 200});
  engine::GameObject* banner = engine::CreateObject("Banner", &root->transform());
  // The image has to be assigned before the first frame runs, because the component has placed it
  // by the end of that frame.
  root->AddComponent<TestAd_Banner>()->BannerImage = &banner->transform();
  app.RunFrames(1);
  EXPECT_EQ(banner->transform().anchoredPosition().x, 0.f);
  EXPECT_FLOAT_EQ(banner->transform().anchoredPosition().y, -185.f);
  EXPECT_TRUE(app.HasLog("Height: 200"));
}

}  // namespace
}  // namespace game::test
