/*
 * Checks the ad manager and its network adapter beneath the screen: which answer a caller gets,
 * which analytics events and stored log entries go with it, and how failed loads are retried. A
 * test usually calls Boot and then Show, whose answers collect in the fixture's answers list, and
 * lets time pass until the video or the wait ends. Videos and retry delays run in app time, while
 * the connection check is awaited in real time, so tests move between RunUntil and AwaitRealtime.
 * AdEventsTest instead starts with a video on screen and fires the SDK's events by hand, to vary
 * their order and thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "app/ads/AdMediationAppLovin.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "platform/settings/SettingsStore.h"
#include "tests/app/AdFixture.h"

namespace game::test {
namespace {

using platform::SimulatedOutcome;

// ---- A video shown through the network adapter and the ad SDK stand-in -------------------

TEST_F(AdTest, AWatchedVideoAnswersSuccessOnceWithItsEventAndLogEntry) {
  AdManager& ads = Boot();
  // Ready straight after Boot, so Show takes the direct path, with no connection check and no
  // spinner.
  ASSERT_TRUE(ads.IsAdReady(AdId::RV, true));
  Show("checkpoint");
  // The video plays over the game, counting down its seconds.
  engine::GameObject* video = RootObject("SimulatedRewardedVideo");
  ASSERT_NE(video, nullptr);
  app.RunFrames(2);
  EXPECT_EQ(TextOf(video, "Video/SecondsLeft"), "3");
  EXPECT_TRUE(answers.empty());

  app.RunFor(3.5f);
  // Comparing the whole list checks two things at once: the code, and that it was given a single
  // time.
  EXPECT_EQ(answers, std::vector<int>{AdResponses::Success});
  EXPECT_EQ(RootObject("SimulatedRewardedVideo"), nullptr);
  EXPECT_EQ(connectionChecks, 0) << "a ready video needs no connection check";

  auto shown = Events("adShown");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(Param(shown[0], "adKey"), "RV");
  EXPECT_EQ(Param(shown[0], "adFormat"), "Reward");
  EXPECT_EQ(Param(shown[0], "placement"), "checkpoint");
  EXPECT_EQ(Param(shown[0], "platform"), "Headless");
  EXPECT_TRUE(Events("adFailedToShow").empty());

  // An entry is a bold heading followed by the slot, format and ad unit, each on its own line,
  // with the placement further down.
  const std::string entry = platform::Prefs::GetString("adLog0");
  // With a start position of 0, rfind can match nowhere but at the beginning, so this asks whether
  // the entry starts with the tag.
  EXPECT_EQ(entry.rfind("<b>", 0), 0u) << entry;
  EXPECT_NE(entry.find("</b>\nRV\nReward\n" + AdManagerVorna::RewardedAdUnit() + "\n"), std::string::npos)
      << entry;
  EXPECT_NE(entry.find("Placement: checkpoint\n"), std::string::npos) << entry;

  // The adapter loads the next one at once.
  EXPECT_TRUE(app.RunUntil([&] { return ads.IsAdReady(AdId::RV, false); }, 1.f));
  // By now the next video is loaded, and neither that nor the passing time may answer the first
  // caller again.
  app.RunFor(5);
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(AdTest, ClosingTheVideoEarlyAnswersStoppedAndAFailedDisplayAnswersFailure) {
  Boot();
  Show("suitcase");
  // Ten frames leave the video well short of its 3 s, so the tap counts as an early close.
  app.RunFrames(10);
  app.Tap(Child(RootObject("SimulatedRewardedVideo"), "Video/Close"));
  // The answer does not come with the tap: the adapter first waits its grace period for a reward
  // that may still arrive.
  ASSERT_TRUE(app.RunUntil([&] { return !answers.empty(); }, 2.f));
  EXPECT_EQ(answers, std::vector<int>{AdResponses::PlayerStoppedReward});
  EXPECT_TRUE(Events("adFailedToShow").empty());

  // Failure differs from NoFill in that the video still loads and reports ready; it is the display
  // that fails.
  Simulate(SimulatedOutcome::Failure);
  ASSERT_TRUE(app.RunUntil([&] { return AdManager::i->IsAdReady(AdId::RV, false); }, 1.f));
  Show("suitcase");
  ASSERT_TRUE(app.RunUntil([&] { return answers.size() == 2; }, 1.f));
  EXPECT_EQ(answers[1], AdResponses::Failure);
  // The one event comes from the failed display, since the early close before it sent none.
  ASSERT_EQ(Events("adFailedToShow").size(), 1u);
  EXPECT_EQ(Param(Events("adFailedToShow")[0], "placement"), "suitcase");
}

// ---- Not ready: the connection check and the wait behind the spinner ----------------------

TEST_F(AdTest, AVideoThatNeverLoadsTimesOutAfter119PausesBehindTheSpinner) {
  Simulate(SimulatedOutcome::NoFill);
  Boot();
  Show("suitcase");
  ASSERT_TRUE(AwaitRealtime([] { return SpinnerUp(); }));
  EXPECT_EQ(lastCheckedUrl, platform::ServiceConfig::Host("connectionCheck") + "/");
  // The clock is read once the spinner is up, so the time of the connection check stays out of the
  // measured wait.
  const float waitStart = engine::Time::time;
  ASSERT_TRUE(app.RunUntil([&] { return !answers.empty(); }, 30.f));
  // 119 pauses of 0.2 s.
  EXPECT_NEAR(engine::Time::time - waitStart, 23.8f, 0.1f);
  EXPECT_EQ(answers, std::vector<int>{AdResponses::Failure});
  EXPECT_FALSE(SpinnerUp());

  // A timeout is reported twice, as not ready with its reason and as failed to show, but not as
  // shown.
  auto notReady = Events("adNotReady");
  ASSERT_EQ(notReady.size(), 1u);
  EXPECT_EQ(Param(notReady[0], "reason"), "exceededPanicTimer");
  EXPECT_EQ(Param(notReady[0], "placement"), "suitcase");
  EXPECT_EQ(Events("adFailedToShow").size(), 1u);
  EXPECT_TRUE(Events("adShown").empty());
  EXPECT_NE(platform::Prefs::GetString("adLog0").find("Preload timed out"), std::string::npos);
}

TEST_F(AdTest, AShortWaitLimitEndsSoonerWithItsOwnReason) {
  Simulate(SimulatedOutcome::NoFill);
  Boot();
  // The limit of 10 ends the wait after 19 pauses of 0.2 s, which is 3.8 s instead of the 23.8 s
  // without a limit. The reason sent differs too, so the two timeouts can be told apart in the
  // events.
  Show("morecards1", 10);
  ASSERT_TRUE(AwaitRealtime([] { return SpinnerUp(); }));
  const float waitStart = engine::Time::time;
  ASSERT_TRUE(app.RunUntil([&] { return !answers.empty(); }, 30.f));
  EXPECT_NEAR(engine::Time::time - waitStart, 3.8f, 0.1f);  // 19 pauses
  ASSERT_EQ(Events("adNotReady").size(), 1u);
  EXPECT_EQ(Param(Events("adNotReady")[0], "reason"), "exceededWaitTime");
}

TEST_F(AdTest, WithoutAConnectionTheCallerHearsAtOnceAndThePlayerSeesTheAlert) {
  Simulate(SimulatedOutcome::NoFill);
  // Set before Show, because the connection check that Show starts has to find the connection
  // gone.
  online = false;
  Boot();
  Show("suitcase");
  ASSERT_TRUE(AwaitRealtime([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, std::vector<int>{AdResponses::Failure});
  EXPECT_FALSE(SpinnerUp());
  app.RunFrames(1);  // the alert is built at the main thread's next drain
  PopupCode* alert = Alert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(Shown(alert->titleText), "Find the Internet!");
  EXPECT_EQ(Shown(alert->messageText), AdManagerVorna::kNoConnectionMessage);
  ASSERT_EQ(Events("adNotReady").size(), 1u);
  // This is the same reason as for the short wait limit, so the reason by itself does not separate
  // the two cases.
  EXPECT_EQ(Param(Events("adNotReady")[0], "reason"), "exceededWaitTime");
  // A timed-out wait sends this event as well; a missing connection stops at adNotReady.
  EXPECT_TRUE(Events("adFailedToShow").empty());

  app.RunFor(0.3f);
  app.Tap(alert->button1.get());
  app.RunFrames(2);
  EXPECT_EQ(Alert(), nullptr);
}

TEST_F(AdTest, AVideoThatLoadsDuringTheWaitIsShownWithoutASecondCheck) {
  Simulate(SimulatedOutcome::NoFill);
  Boot();
  Show("suitcase");
  ASSERT_TRUE(AwaitRealtime([] { return SpinnerUp(); }));
  app.RunFor(1);
  // The load that already failed is not changed by this, so the video has to come from a retry.
  // Retries fall about 2 s and 6 s after the first failure, and the limit of 10 s below covers the
  // wait for the next one.
  Simulate(SimulatedOutcome::Success);
  // The adapter's retry loads it (2 s after the first failure, 4 s after the second).
  ASSERT_TRUE(app.RunUntil([] { return RootObject("SimulatedRewardedVideo") != nullptr; }, 10.f));
  EXPECT_FALSE(SpinnerUp()) << "the spinner goes before the video shows";
  EXPECT_EQ(connectionChecks, 1);
  app.RunFor(3.5f);
  EXPECT_EQ(answers, std::vector<int>{AdResponses::Success});
  EXPECT_TRUE(Events("adNotReady").empty());
}

// ---- Every caller gets one answer ---------------------------------------------------------

TEST_F(AdTest, ASecondShowWhileOneIsPlayingIsRefusedAndNotLoggedAsShown) {
  Boot();
  Show("morecards1");
  app.RunFrames(5);
  ASSERT_TRUE(platform::RewardedAds::IsShowing());
  // The adapter holds the video in flight; asking it directly is what a second caller does.
  auto* adapter = dynamic_cast<AdMediationAppLovin*>(AdManager::i->Module());
  // The cast gives null if the manager runs on some other module, and the test then stops instead
  // of calling through a null pointer.
  ASSERT_NE(adapter, nullptr);
  std::vector<AdResponses> second;
  // The refusal shows in two ways, as the return value and as an answer through the callback. Both
  // have to be there before any further frame runs.
  EXPECT_FALSE(adapter->ShowRewardedVideo(
      AdManager::i->GetAdByAdId(AdId::RV), "morecards2",
      [&](const AdResponse& r) { second.push_back(r.Status); }, nullptr));
  EXPECT_EQ(second, std::vector<AdResponses>{AdResponses::Failure});
  app.RunFor(3.5f);
  EXPECT_EQ(answers, std::vector<int>{AdResponses::Success}) << "the first caller keeps its video";
  EXPECT_EQ(Events("adShown").size(), 1u);
}

TEST_F(AdTest, ARecordOfAnotherFormatIsAnsweredFailureAfterTheWait) {
  AdManager& ads = Boot();
  // A banner counts as ready, but a banner is no rewarded video.
  ads.CreateAdAndAddToDict(AdId::Banner, AdFormat::Banner, "B", "banner-unit", "B", "banner-unit");
  ads.ShowRewardedVideo(AdId::Banner, "bonus", [this](int code) { answers.push_back(code); });
  ASSERT_TRUE(AwaitRealtime([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, std::vector<int>{AdResponses::Failure});
  EXPECT_TRUE(Events("adShown").empty());
}

TEST_F(AdTest, AMissingSlotAnswersFailureAtOnceAndSendsNothing) {
  AdManager& ads = Boot();
  // Events sent during Boot are dropped here, so that the empty record below speaks for this one
  // request.
  platform::Analytics::ClearRecorded();
  ads.ShowRewardedVideo(AdId::Interstitial, "suitcase", [this](int code) { answers.push_back(code); });
  EXPECT_EQ(answers, std::vector<int>{AdResponses::Failure});
  EXPECT_TRUE(platform::Analytics::Recorded().empty());
  EXPECT_FALSE(ads.IsAdReady(AdId::Interstitial, false));
  // An interstitial without a slot is answered with Success, where a rewarded video without one
  // gets Failure. The answer comes within the call, as no frame runs before it is read.
  int interstitial = -1;
  ads.ShowInterstitial(AdId::Interstitial, "x", [&](int code) { interstitial = code; });
  EXPECT_EQ(interstitial, AdResponses::Success);
}

// The SDK's ends of a video, as another thread and another order would deliver them.
class AdEventsTest : public AdTest {
 protected:
  // Leaves a video on screen whose end is still open, so that each test can deliver the end
  // itself. Two frames are far from the 3 s after which the video would end on its own. If an
  // ASSERT fails here, the test body does not run.
  void SetUp() override {
    Boot();
    Show("suitcase");
    app.RunFrames(2);
    ASSERT_TRUE(platform::RewardedAds::IsShowing());
    unit = AdManagerVorna::RewardedAdUnit();
  }
  std::string unit;
  platform::AdInfo info;
};

TEST_F(AdEventsTest, ARewardThatComesAfterTheHiddenEventStillCounts) {
  // The hidden event starts the grace period and gives no answer yet. Three frames lie inside that
  // period, so the reward that follows still turns the outcome into Success.
  platform::RewardedAds::OnHidden.Invoke(unit, info);
  app.RunFrames(3);
  EXPECT_TRUE(answers.empty()) << "a hidden video waits a moment for its reward";
  platform::RewardedAds::OnRewardReceived.Invoke(unit, platform::AdReward{}, info);
  app.RunFrames(2);
  EXPECT_EQ(answers, std::vector<int>{AdResponses::Success});
}

TEST_F(AdEventsTest, AHiddenVideoWithoutItsRewardIsStoppedOnceTheGraceEnds) {
  platform::RewardedAds::OnHidden.Invoke(unit, info);
  app.RunFor(AdMediationAppLovin::kRewardGraceSeconds + 0.1f);
  EXPECT_EQ(answers, std::vector<int>{AdResponses::PlayerStoppedReward});
  // This reward comes after the caller was told the video was stopped, so it must neither change
  // that answer nor add a second one.
  platform::RewardedAds::OnRewardReceived.Invoke(unit, platform::AdReward{}, info);
  app.RunFrames(2);
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(AdEventsTest, EventsFromAnotherThreadAreHandledOnTheMainThread) {
  std::thread sdk([&] {
    platform::RewardedAds::OnRewardReceived.Invoke(unit, platform::AdReward{}, info);
    platform::RewardedAds::OnHidden.Invoke(unit, info);
  });
  // Joining first makes certain that both events have been fired. An empty list then means they
  // are waiting for the main thread, not that the other thread was slow.
  sdk.join();
  EXPECT_TRUE(answers.empty()) << "nothing runs on the SDK's thread";
  // One frame is enough: the reward was queued ahead of the hidden event, so no grace period has
  // to pass.
  app.RunFrames(1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], AdResponses::Success);
}

// ---- The adapter's loads ------------------------------------------------------------------

TEST_F(AdTest, FailedLoadsAreRetriedAfterGrowingDelaysAndASuccessResetsThem) {
  Simulate(SimulatedOutcome::NoFill);
  std::vector<float> failedAt;
  // Added before Create, which starts the first load, so that the first failure is recorded as
  // well.
  platform::RewardedAds::OnLoadFailed.Add(
      [&](std::string, platform::AdErrorInfo) { failedAt.push_back(engine::Time::time); });
  AdManagerVorna::Create();
  // Eight failures give the seven gaps compared below. Those add up to 2 + 4 + 8 + 16 + 32 + 64 +
  // 64 = 190 s, within the limit of 300 s.
  app.RunUntil([&] { return failedAt.size() == 8; }, 300.f);
  ASSERT_EQ(failedAt.size(), 8u);
  // The delay doubles with each failure until it reaches 64 s and then stays there, which is why
  // 64 stands twice.
  const std::vector<float> expected = {2, 4, 8, 16, 32, 64, 64};
  for (size_t k = 0; k < expected.size(); ++k)
    EXPECT_NEAR(failedAt[k + 1] - failedAt[k], expected[k], 0.1f) << "after failure " << k + 1;

  Simulate(SimulatedOutcome::Success);
  // A retry may still be 64 s away when the outcome changes, hence a limit of 70 s.
  ASSERT_TRUE(app.RunUntil([] { return AdManager::i->IsAdReady(AdId::RV, false); }, 70.f));
  auto* adapter = dynamic_cast<AdMediationAppLovin*>(AdManager::i->Module());
  ASSERT_NE(adapter, nullptr);
  EXPECT_EQ(adapter->retryAttempt, 0);
}

// ---- Set-up: the key, the one manager, the stored log -------------------------------------

TEST_F(AdTest, TheSdkKeyComesFromTheConfigurationAndIsNeverLogged) {
  // A copy is changed and put back as a whole before Boot, so that the start-up finds the key.
  auto config = platform::ServiceConfig::Get();
  config["sdk"]["adSdkKey"] = "key-from-the-local-config-file";
  platform::ServiceConfig::Set(config);
  Boot();
  EXPECT_TRUE(platform::RewardedAds::HasSdkKey());
  // Searching for the beginning of the key also catches a line that prints it cut short.
  for (const auto& [type, line] : app.logs())
    EXPECT_EQ(line.find("key-from-the-local"), std::string::npos) << line;
  EXPECT_FALSE(app.HasLog("no ad SDK key configured"));
}

TEST_F(AdTest, WithoutAKeyTheGameSaysSoAndStillRuns) {
  Boot();
  EXPECT_FALSE(platform::RewardedAds::HasSdkKey());
  EXPECT_TRUE(app.HasLog("no ad SDK key configured"));
  // A missing key costs a log line and nothing more here: the simulated video still loads.
  EXPECT_TRUE(AdManager::i->IsAdReady(AdId::RV, false));
}

TEST_F(AdTest, TheLocalLogKeepsTheLastThreeEntriesAndASecondManagerRemovesItself) {
  AdManager& ads = Boot();
  const Ad rv = ads.GetAdByAdId(AdId::RV);
  // Four entries go into three places, so "one" drops out and the rest move down. Place 0 then
  // holds the oldest, "two", and place 2 the newest, "four".
  for (const char* text : {"one", "two", "three", "four"}) ads.LogLocal(rv, text);
  auto stored = [](int k) { return platform::Prefs::GetString("adLog" + std::to_string(k)); };
  EXPECT_NE(stored(0).find("two"), std::string::npos);
  EXPECT_NE(stored(1).find("three"), std::string::npos);
  EXPECT_NE(stored(2).find("four"), std::string::npos);
  // Printing runs from the newest entry to the oldest, the reverse of the stored order, which the
  // positions of the words show.
  const std::string printed = ads.PrintLog();
  EXPECT_LT(printed.find("four"), printed.find("three"));
  EXPECT_LT(printed.find("three"), printed.find("two"));
  EXPECT_EQ(printed.find("one"), std::string::npos);

  // A later manager object goes at once; the first keeps its table and log.
  engine::GameObject* copy = engine::CreateObject("AdManager2");
  // On an inactive object the new component does not start yet. That leaves time to store a date
  // first, which set-up by the second manager must then leave as it is.
  copy->SetActive(false);
  copy->AddComponent<AdManagerVorna>();
  platform::Prefs::SetString("adInterLastSeen", "05/05/2020");
  copy->SetActive(true);
  EXPECT_EQ(AdManager::i.get(), &ads);
  EXPECT_EQ(platform::Prefs::GetString("adInterLastSeen"), "05/05/2020");
  EXPECT_EQ(ads.Logs.size(), 3u);

  // The next run reads the log back.
  ads.Logs.clear();
  // Emptying the list in memory and reading it again stands for a restart. The entries come back
  // in their stored order, with the newest last.
  ads.InitLog();
  ASSERT_EQ(ads.Logs.size(), 3u);
  EXPECT_NE(ads.Logs[2].find("four"), std::string::npos);
}

TEST(AdRecords, NamesPlacementWordsAndTheNotFoundRecord) {
  // The parts are name, format and ad unit, each ended by a line break. The not-found record has
  // an empty unit, which leaves the second line break at the end.
  EXPECT_EQ(Ad::NotFound().PrintInfo(), "AdNotFound\nError\n\n");
  const Ad rv(AdId::RV, AdFormat::Reward, "RV", "ios", "RV", "unit", "");
  EXPECT_EQ(rv.PrintInfo(), "RV\nReward\nunit\n");
  const Ad inter(AdId::Interstitial, AdFormat::Interstitial, "I", "", "I", "u", "");
  // For an interstitial the word depends on the placement parameter: day1 gives "daily", day2
  // gives "bonus", and no placement gives "Unknown". The banner and the not-found record get their
  // words with no parameters at all.
  const std::vector<std::tuple<Ad, AdManager::Parameters, std::string>> cases = {
      {rv, {{"placement", "morecards1"}}, "reward"},
      {Ad::NotFound(), {}, "notFound"},
      {Ad(AdId::Banner, AdFormat::Banner, "", "", "", "", ""), {}, "banner"},
      {inter, {}, "Unknown"},
      {inter, {{"placement", "day1"}}, "daily"},
      {inter, {{"placement", "day2"}}, "bonus"},
  };
  for (const auto& [ad, parameters, word] : cases)
    EXPECT_EQ(AdManagerVorna::GetPlacement(ad, parameters), word) << ad.PrintInfo();
}

}  // namespace
}  // namespace game::test
