// The video lessons as the player meets them over the home screen: which lessons show, a lesson
// played to its end (or stopped), and the reward of the first full watch, once.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/services/AppAnalytics.h"
#include "app/store/IGrantAnimation.h"
#include "app/store/StoreGui.h"
#include "app/ui/UiKit.h"
#include "engine/core/AssetLocator.h"
#include "engine/ui/Sprite.h"
#include "home/lessons/LessonRules.h"
#include "home/lessons/VornaUniversitySceneCode.h"
#include "level/store/AnimatedStorePurchase.h"
#include "platform/assets/Assets.h"
#include "platform/backend/RemoteConfig.h"
#include "tests/engine/media/TestClips.h"
#include "tests/home/SideSceneFixture.h"

namespace game {
namespace {

using platform::Prefs;
using testing_support::HomeFixture;
using testing_support::SideSceneFixture;

// Lesson 1 gives coins and a hammer, lesson 2 only a fan, lesson 3 is switched off and the
// others are not in the list at all.
constexpr const char* kRemoteLessons =
    R"({"videoInfos":[{"FileName":"lesson01_placing_cards","Active":true,"BundleItems":[{"ID":-2,"Count":40},{"ID":105,"Count":1}]},)"
    R"({"FileName":"lesson02_skipping","Active":true,"BundleItems":[{"ID":104,"Count":2}]},)"
    R"({"FileName":"lesson03_zodezaz","Active":false,"BundleItems":[{"ID":-2,"Count":50}]}]})";

struct Lessons : SideSceneFixture {
  explicit Lessons(const std::string& remote = kRemoteLessons)
      : SideSceneFixture({12, 500, 5}, "VornaUniversity", "VornaUniversityCanvas") {
    std::map<std::string, std::string> defaults = AppAnalytics::BuiltInRemoteDefaults();
    defaults["VornaUReward"] = remote;
    platform::RemoteConfig::SetDefaultsAsync(defaults);
    opened = home.ok && Open("Lessons");
    home.app().RunFrames(2);
  }
  std::string Entry(int n) const { return "VideosScrollRect/List/Lesson" + std::to_string(n); }
  VornaUniversitySceneCode& screen() { return *VornaUniversitySceneCode::i; }
  bool PlayerShown() { return screen().videoPlayerControlsCG->alpha == 1.f; }
  // Plays lesson n to its end on the clock.
  void WatchToTheEnd(int n) {
    Tap(Entry(n));
    ASSERT_TRUE(PlayerShown());
    ASSERT_TRUE(home.app().RunUntil([&] { return !PlayerShown(); }, 120.f));
  }
  std::map<std::string, std::string> LastPlay() const { return HomeFixture::LastEvent("vornaU_videoPlay"); }
  bool opened = false;
};

TEST(LessonRules, TheRemoteListAndTheStoredListReadOnlyWhatTheyHold) {
  const auto lessons = LessonRules::ParseLessons(kRemoteLessons);
  ASSERT_TRUE(lessons);
  ASSERT_EQ(lessons->videoInfos.size(), 3u);
  EXPECT_EQ(LessonRules::BadgeText(lessons->videoInfos[0].BundleItems), "+40");
  EXPECT_EQ(LessonRules::BadgeText(lessons->videoInfos[1].BundleItems), "+0");
  EXPECT_FALSE(LessonRules::EntryFor(*lessons, "lesson04_multipliers"));
  for (const char* bad : {"", "not json", R"({"videoInfos":"x"})", R"({"videoInfos":[{"FileName":3}]})",
                          R"({"videoInfos":[{"FileName":"a","BundleItems":[{"ID":999,"Count":1}]}]})",
                          R"({"videoInfos":[{"FileName":"a","BundleItems":[{"ID":-2,"Count":1e12}]}]})"})
    EXPECT_FALSE(LessonRules::ParseLessons(bad)) << bad;

  EXPECT_TRUE(LessonRules::ReadFinished("{broken").empty());
  EXPECT_TRUE(LessonRules::ReadFinished(R"({"a":1})").empty());
  const std::vector<std::string> finished = {"lesson01_placing_cards", "with \"quote\""};
  EXPECT_EQ(LessonRules::ReadFinished(LessonRules::WriteFinished(finished)), finished);
}

TEST(VornaUniversityScene, OnlyTheActiveLessonsOfTheRemoteListShowWithTheirCoins) {
  Lessons s;
  ASSERT_TRUE(s.opened);
  EXPECT_EQ(HomeFixture::Events("vornaU_screenVisit"), 1);
  EXPECT_TRUE(s.Visible(s.Entry(1)));
  EXPECT_TRUE(s.Visible(s.Entry(2)));
  for (int n = 3; n <= 6; ++n) EXPECT_FALSE(s.Visible(s.Entry(n))) << n;
  EXPECT_EQ(s.TextOf(s.Entry(1) + "/Title"), "Placing cards");
  EXPECT_EQ(s.TextOf(s.Entry(1) + "/RewardBadge/Value"), "+40");
  EXPECT_EQ(s.TextOf(s.Entry(2) + "/RewardBadge/Value"), "+0");
  // The shown lessons close up: the second sits right under the first.
  const float gap = UiKit::CentreOf(s.At(s.Entry(1))).y - UiKit::CentreOf(s.At(s.Entry(2))).y;
  EXPECT_LT(gap, 300.f);
}

TEST(VornaUniversityScene, ALessonWatchedToItsEndRewardsOnceAndAStoppedOneGivesNothing) {
  Lessons s;
  ASSERT_TRUE(s.opened);
  // The lessons show their own coin bar, and grants arrive on their own overlay.
  ASSERT_TRUE(StoreGui::i);
  EXPECT_EQ(StoreGui::i->gameObject()->name, "VornaUniversityCanvas");
  auto* overlay = dynamic_cast<AnimatedStorePurchase*>(StoreGui::i->animatedStorePurchase.get());
  ASSERT_NE(overlay, nullptr);
  AnimatedStorePurchase* homeOverlay = s.home.home().animatedStorePurchaseRewardType.get();
  ASSERT_NE(homeOverlay, nullptr);
  EXPECT_EQ(s.TextOf("CoinBar/Pill/Value"), "500");
  PlayerManager& economy = s.home.economy();
  const int hammers = economy.GetItemCount(ItemIDs::Hammer);

  // Stopped halfway: "false", no reward, the badge stays.
  s.Tap(s.Entry(1));
  EXPECT_TRUE(s.PlayerShown());
  EXPECT_EQ(s.TextOf("VideoPlayerControls/Title"), "Placing cards");
  s.home.app().RunFor(5.f);
  EXPECT_GT(s.screen().GetVideoPlayerControls()->videoBar->value(), 0.05f);
  // The first lesson's clip runs 28.9 s.
  EXPECT_EQ(s.TextOf("VideoPlayerControls/Time"), "0:05 / 0:28");
  s.Tap("BackButton");
  EXPECT_FALSE(s.PlayerShown());
  EXPECT_TRUE(s.home.Loaded("VornaUniversity"));
  EXPECT_EQ(s.LastPlay()["vornaU_finished"], "false");
  EXPECT_EQ(s.LastPlay()["vornaU_title"], "Placing cards");
  EXPECT_EQ(economy.GetCoins(), 500);
  EXPECT_TRUE(s.Visible(s.Entry(1) + "/RewardBadge"));
  EXPECT_FALSE(overlay->IsPlaying());

  // To the end: the coins and the hammer, shown on the home's counter, and the badge goes.
  s.WatchToTheEnd(1);
  EXPECT_EQ(s.LastPlay()["vornaU_finished"], "true");
  EXPECT_FALSE(s.LastPlay()["inventory"].empty());
  EXPECT_EQ(economy.GetCoins(), 540);
  EXPECT_EQ(economy.GetItemCount(ItemIDs::Hammer), hammers + 1);
  EXPECT_EQ(HomeFixture::LastEvent("coin_added")["source"], "vornaU");
  EXPECT_FALSE(s.Visible(s.Entry(1) + "/RewardBadge"));
  // The coins and the hammer fly over the lessons into the lessons' coin bar, which counts up;
  // nothing plays on the home screen under them.
  EXPECT_TRUE(overlay->IsPlaying());
  EXPECT_FALSE(homeOverlay->IsPlaying());
  EXPECT_TRUE(s.Visible("GrantOverlay/CoinTextPop"));
  EXPECT_EQ(s.TextOf("GrantOverlay/CoinTextPop/Text"), "+40");
  EXPECT_EQ(overlay->ActivePowerupCount(), 1);
  EXPECT_EQ(s.TextOf("CoinBar/Pill/Value"), "500") << "the bar waits for the coins to land";
  ASSERT_TRUE(s.home.app().RunUntil([&] { return !overlay->IsPlaying(); }, 15.f));
  s.home.app().RunFor(3.5f);
  EXPECT_EQ(s.TextOf("CoinBar/Pill/Value"), "540");
  EXPECT_FALSE(homeOverlay->IsPlaying());
  EXPECT_EQ(LessonRules::ReadFinished(Prefs::GetString("FinishedVornaUVids", "")),
            std::vector<std::string>{"lesson01_placing_cards"});

  // Again: "true" once more, nothing more given.
  s.WatchToTheEnd(1);
  EXPECT_EQ(HomeFixture::Events("vornaU_videoPlay"), 3);
  EXPECT_EQ(s.LastPlay()["vornaU_finished"], "true");
  EXPECT_EQ(economy.GetCoins(), 540);
  EXPECT_FALSE(overlay->IsPlaying());

  s.Tap("BackButton");
  ASSERT_TRUE(s.home.WaitLoaded("VornaUniversity", false));
  EXPECT_EQ(HomeFixture::TextOf("Coins/Value"), "540");
  EXPECT_EQ(s.home.home().OpenPopupCount(), 0);
  ASSERT_TRUE(StoreGui::i) << "the home's grants are its own again";
  EXPECT_TRUE(StoreGui::i.get() == s.home.home().starterStoreGui.get());
}

TEST(VornaUniversityScene, PausingTheAppPausesTheLessonUntilPlayIsTapped) {
  Lessons s;
  ASSERT_TRUE(s.opened);
  s.Tap(s.Entry(2));
  s.home.app().RunFor(2.f);
  VideoPlayerControls& controls = *s.screen().GetVideoPlayerControls();
  s.home.app().engine().SendApplicationPause(true);
  s.home.app().RunFrames(2);
  s.home.app().engine().SendApplicationPause(false);
  s.home.app().RunFor(3.f);
  EXPECT_FALSE(controls.isPlaying);
  EXPECT_NEAR(controls.VideoPlayer->time(), 2.0, 0.1);
  EXPECT_TRUE(s.Visible("VideoPlayerControls/PlayHolder"));
  EXPECT_FALSE(s.Visible("VideoPlayerControls/PauseHolder"));
  s.Tap("VideoPlayerControls/PlayHolder/PlayButton");
  s.home.app().RunFor(1.f);
  EXPECT_TRUE(controls.isPlaying);
  EXPECT_GT(controls.VideoPlayer->time(), 2.5);
  // A tap on the picture pauses it again.
  s.Tap("VideoPlayerControls/Screen");
  EXPECT_FALSE(controls.isPlaying);
}

TEST(VornaUniversityScene, ALessonWithItsClipShowsMovingPicturesThatPauseWithTheControls) {
  if (!vtest::HaveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
  vtest::TempFolder dir("lesson-clip");
  auto clip = vtest::MakeClip(dir.path() / "lesson01_placing_cards.webm", 108, 192, 15, 3);
  ASSERT_TRUE(clip);
  SideSceneFixture s({12, 500, 5}, "VornaUniversity", "VornaUniversityCanvas");
  ASSERT_TRUE(s.home.ok);
  // The catalogue holds the first lesson's clip as shipped content would.
  const std::string path = *clip;
  engine::AssetLocator::SetResolver([path](const std::string& address) -> std::optional<std::string> {
    if (address == "lesson01_placing_cards") return path;
    return platform::Assets::PathOf(address);
  });
  ASSERT_TRUE(s.Open("Lessons"));
  s.home.app().RunFrames(2);
  VornaUniversitySceneCode& screen = *VornaUniversitySceneCode::i;
  VideoPlayerControls& controls = *screen.GetVideoPlayerControls();
  engine::Image* picture = controls.videoRawImage.get();
  ASSERT_TRUE(picture);
  auto pixels = [&] { return picture->sprite() ? picture->sprite()->pixels : nullptr; };
  auto same = [](const auto& a, const auto& b) { return a && b && *a == *b; };

  s.Tap("VideosScrollRect/List/Lesson1");
  s.home.app().RunFor(0.5f);
  EXPECT_TRUE(s.Visible("VideoPlayerControls/Screen/VideoRawImage"));
  EXPECT_EQ(s.TextOf("VideoPlayerControls/Time"), "0:00 / 0:03");
  const auto early = pixels();
  ASSERT_TRUE(early);
  EXPECT_EQ(picture->sprite()->width, 108);
  s.home.app().RunFor(0.5f);
  const auto later = pixels();
  EXPECT_FALSE(same(early, later)) << "the picture moves";
  EXPECT_EQ(s.TextOf("VideoPlayerControls/Time"), "0:01 / 0:03");

  // A tap on the picture pauses it: the picture and the bar hold.
  s.Tap("VideoPlayerControls/Screen");
  const float bar = controls.videoBar->value();
  s.home.app().RunFor(1.f);
  EXPECT_TRUE(same(later, pixels()));
  EXPECT_FLOAT_EQ(controls.videoBar->value(), bar);
  EXPECT_TRUE(s.Visible("VideoPlayerControls/PlayHolder"));

  // Played on to its end: the lesson closes with "true", wound back to its start.
  s.Tap("VideoPlayerControls/PlayHolder/PlayButton");
  ASSERT_TRUE(s.home.app().RunUntil([&] { return screen.videoPlayerControlsCG->alpha == 0.f; }, 10.f));
  EXPECT_EQ(HomeFixture::LastEvent("vornaU_videoPlay")["vornaU_finished"], "true");
  EXPECT_FALSE(controls.VideoPlayer->isPlaying());
  EXPECT_EQ(controls.VideoPlayer->time(), 0);
  engine::AssetLocator::SetResolver(
      [](const std::string& address) { return platform::Assets::PathOf(address); });
}

}  // namespace
}  // namespace game
