// The travel bar: its chapter arithmetic and banner texts, the celebration of a won level on the
// way home, and the chapter reward, granted once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/economy/GameValues.h"
#include "app/economy/PlayerData.h"
#include "board/goals/GoalManager.h"
#include "board/rows/GameRow.h"
#include "board/rows/LetterBox.h"
#include "board/words/WordManager.h"
#include "engine/ui/Selectable.h"
#include "home/hub/HomeHandoffs.h"
#include "home/suitcase/AnimatedSliderSuitcase.h"
#include "home/travel/ChapterProgress.h"
#include "home/travel/Reward.h"
#include "home/travel/TravelProgressBar.h"
#include "level/game/LevelHandler.h"
#include "level/tutorial/TutorialManager.h"
#include "tests/home/HomeFixture.h"
#include "tests/home/KilledGrant.h"
#include "tests/level/GameSceneFixture.h"
#include "tests/support/RemoteValues.h"

namespace game {
namespace {

using testing_support::HomeFixture;

constexpr const char* kBar = "TravelArea/TravelHolder/TravelBar";
const std::string kBanner = std::string(kBar) + "/Banner/PlaneText";
const std::string kBlocker = "LevelCompleteBlocker";

ChapterProgress At(int current, int levels, int inChapter) { return {current, levels, inChapter}; }

TEST(ChapterProgress, MarksShowEveryFifthLevelFromFifteenAndEndTheChapter) {
  using Mark = ChapterProgress::Mark;
  const std::vector<Mark> short49 = At(20, 49, 3).Marks();
  ASSERT_EQ(short49.size(), 49u);
  EXPECT_EQ(short49.back(), Mark::End);
  EXPECT_EQ(short49[4], Mark::Checkpoint);
  EXPECT_EQ(short49[5], Mark::Segment);
  EXPECT_EQ(short49[44], Mark::Checkpoint);

  const std::vector<Mark> long50 = At(60, 50, 3).Marks();
  ASSERT_EQ(long50.size(), 51u);
  EXPECT_EQ(long50[49], Mark::EndHidden);
  EXPECT_EQ(long50[50], Mark::EndDoubleWide);
  EXPECT_EQ(long50[48], Mark::Segment);
  EXPECT_EQ(long50[44], Mark::Checkpoint);

  // Below level 15 no checkpoint shows; a chapter without levels draws nothing.
  for (const Mark mark : At(10, 15, 6).Marks()) EXPECT_NE(mark, Mark::Checkpoint);
  EXPECT_TRUE(At(10, 0, 0).Marks().empty());
}

TEST(ChapterProgress, TheBarStandsOnTheLevelAndStepsBackBeforeTheCelebration) {
  EXPECT_EQ(At(20, 15, 4).SegmentPlayerIsOn(), 4);
  EXPECT_EQ(At(20, 15, 4).SegmentsToGoBack(), 1);
  // The last level of a long chapter fills the double-wide end too.
  EXPECT_EQ(At(70, 50, 50).SegmentPlayerIsOn(), 51);
  EXPECT_EQ(At(70, 50, 50).SegmentsToGoBack(), 2);
  EXPECT_TRUE(At(70, 50, 50).IsLastChapterLevelComplete());
  EXPECT_EQ(At(70, 50, 50).Segments(), 51);
  EXPECT_EQ(At(70, 49, 3).Segments(), 49);
}

TEST(ChapterProgress, TheBannerCountsDownToTheNextRewardOrFlight) {
  const struct {
    ChapterProgress at;
    bool current;
    const char* reads;
  } cases[] = {
      {At(20, 20, 4), true, "NEXT REWARD IN 1 Level"},   {At(21, 20, 5), true, "NEXT REWARD IN 5 Levels"},
      {At(21, 20, 5), false, "NEXT REWARD IN 1 Level"},  // as it read before the step forward
      {At(30, 20, 15), true, "NEXT FLIGHT IN 5 Levels"}, {At(34, 20, 19), true, "NEXT FLIGHT IN 1 Level"},
      {At(10, 15, 3), true, "NEXT FLIGHT IN 12 Levels"},  // below 15 it is always the flight
      {At(16, 10, 0), false, "NEXT REWARD IN 1 Level"},   // before the chapter's first level
  };
  for (const auto& c : cases) EXPECT_EQ(c.at.BannerText(c.current), c.reads) << c.at.inChapter;
}

TEST(ChapterProgress, TheFinishedLevelsRewardComesFromTheRemoteListOrTheCheckpoint) {
  const std::vector<Reward> remote = {{15, "", {{ItemIDs::Coins, 100}, {ItemIDs::Fan, 1}}},
                                      {12, "", {{ItemIDs::Undo, 2}}}};
  const auto checkpoint = At(16, 10, 0).RewardFor(15, {}, 25, 75);
  ASSERT_TRUE(checkpoint);
  EXPECT_EQ(checkpoint->reward.FirebaseItemSource, "inChapterReward");
  EXPECT_EQ(checkpoint->reward.ProgressReward(), "25,0,0,0,0,0,0,0");
  ASSERT_TRUE(checkpoint->upgrade);
  EXPECT_EQ(checkpoint->upgrade->GetItemCount(ItemIDs::Coins), 75);
  EXPECT_FALSE(At(15, 15, 14).RewardFor(14, {}, 25, 75));  // 14 is no checkpoint
  EXPECT_FALSE(At(11, 15, 10).RewardFor(10, {}, 25, 75));  // nor anything below level 15

  const auto chapterEnd = At(16, 10, 0).RewardFor(15, remote, 25, 75);
  ASSERT_TRUE(chapterEnd);
  EXPECT_EQ(chapterEnd->reward.FirebaseItemSource, "chapterReward");
  EXPECT_EQ(chapterEnd->reward.ProgressReward(), "100,0,0,0,0,0,0,1");
  EXPECT_FALSE(chapterEnd->upgrade);
  EXPECT_TRUE(At(13, 15, 12).RewardFor(12, remote, 25, 75));  // a remote entry wins below 15 too
}

TEST(Reward, TheRemoteListIsCheckedAsItIsRead) {
  const Reward twoCoins{5, "", {{ItemIDs::Coins, 10}, {ItemIDs::Coins, 20}, {ItemIDs::Hammer, 3}}};
  EXPECT_EQ(twoCoins.ProgressReward(), "10,0,0,0,0,0,3,0");
  EXPECT_TRUE(RewardList::Read("not json").Rewards.empty());
  EXPECT_TRUE(RewardList::Read(R"({"Rewards":[{"levelNum":"x"}]})").Rewards.empty());
  const RewardList list = RewardList::Read(
      R"({"Rewards":[{"levelNum":15,"bundleItems":[{"ID":-2,"Count":-500},{"ID":104,"Count":1}]}]})");
  ASSERT_EQ(list.Rewards.size(), 1u);
  EXPECT_EQ(list.Rewards[0].ProgressReward(), "0,0,0,0,0,0,0,1");
}

// --- on the home screen ---------------------------------------------------------------------

engine::Slider* Slider() {
  engine::GameObject* track = HomeFixture::At(std::string(kBar) + "/Track");
  return track ? track->GetComponent<engine::Slider>() : nullptr;
}
float SliderValue() { return Slider() ? Slider()->value() : -1.f; }
bool Celebrating() { return HomeFixture::Visible(kBlocker); }

// A player whose Kyoto arrival was announced, and whose last won level waits to be celebrated.
HomeFixture::Player Returning(int level, bool won) {
  return {level, 500, 5, [won] {
            platform::Prefs::SetString("displayedChanged", "Kyoto");
            platform::Prefs::SetInt("ShouldShowLevelCompleteAnimation", won ? 1 : 0);
            platform::Prefs::SetInt("113Update", 1);
          }};
}

TEST(TravelBar, AWonLevelIsCelebratedOnTheWayHome) {
  HomeFixture home(Returning(17, false));
  ASSERT_TRUE(home.ok);
  // Level 17 replaced by a one-word level: C, then A and T make CAT.
  vtest::SetRemoteValue("LevelOverrides",
                        R"({"minAppVersionRequired":"0.0","levelOverrides":[{"levelNumber":17,)"
                        R"("levelId":917,"winCondition_wordCount":1,"deckOverride":["A","T","E"],)"
                        R"("rowDefinition":[{"spaceCount":3,"startingCards":[{"letter":"C",)"
                        R"("modifier":"","modifierRequirement":0}]}]}]})");
  LevelHandler::levelOverrides.reset();
  LevelHandler::overrideStatus = OverrideStatus::NotChecked;
  TutorialManager::levelListOverride = "[]";
  GameScene::UseDictionary(testing_support::ShippedDictionary());
  // Kyoto runs from level 16 to 25: on level 17 the bar stands on its first step.
  EXPECT_EQ(HomeFixture::TextOf(kBanner), "NEXT REWARD IN 4 Levels");
  EXPECT_FLOAT_EQ(SliderValue(), 1.f);
  EXPECT_FLOAT_EQ(Slider()->maxValue, 10.f);
  EXPECT_FALSE(Celebrating());

  home.Tap("PlayButtonHolder/PlayButton");
  home.Tap("BoostSelectCanvas/Body/BoostPlayButton");
  ASSERT_TRUE(home.boot.RunUntilScene("Game"));
  vtest::TestApp& app = home.app();
  auto ready = [] {
    GameManager* game = GameManager::instance.get();
    return game && game->GetActiveCard() && !game->clickBlocker->activeSelf();
  };
  for (int box : {1, 2}) {
    ASSERT_TRUE(app.RunUntil(ready, 6.f));
    app.Tap(GameManager::instance->GetGameRows()[0]->GetLetterBox(box)->gameObject());
    app.RunFor(0.5f);
  }
  ASSERT_TRUE(
      app.RunUntil([] { return GameManager::instance && GameManager::instance->GetWonStatus(); }, 6.f));
  engine::GameObject* next = nullptr;
  ASSERT_TRUE(app.RunUntil(
      [&] {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        engine::GameObject* canvas = scene ? scene->Find("Canvas") : nullptr;
        next = canvas ? testing_support::GameSceneFixture::FindIn(canvas, "NextButton") : nullptr;
        return next != nullptr;
      },
      8.f));
  app.RunFor(1.5f);  // the dialog comes in
  app.Tap(next);
  ASSERT_TRUE(home.boot.RunUntilScene("Home", 6.f));
  app.RunFrames(2);

  // Home again: the bar still shows the level just won, taps are held, and the flag is spent.
  EXPECT_EQ(platform::Prefs::GetInt("CurrentLevel", 0), 18);
  EXPECT_TRUE(Celebrating());
  EXPECT_EQ(HomeFixture::TextOf(kBanner), "NEXT REWARD IN 4 Levels");
  EXPECT_FLOAT_EQ(SliderValue(), 1.f);
  EXPECT_FALSE(home.economy().Data().ShouldShowLevelCompleteAnimation());
  // The banner's text turns after its pulse has begun, the airplane moves on a moment later.
  ASSERT_TRUE(app.RunUntil([] { return HomeFixture::TextOf(kBanner) == "NEXT REWARD IN 3 Levels"; }, 2.f));
  EXPECT_TRUE(Celebrating());
  ASSERT_TRUE(app.RunUntil([] { return SliderValue() == 2.f; }, 1.f));
  EXPECT_TRUE(HomeFixture::Visible(std::string(kBar) + "/TextBurst"));
  EXPECT_FALSE(HomeFixture::Visible(std::string(kBar) + "/FullBannerBurst"));
  ASSERT_TRUE(app.RunUntil([] { return !Celebrating(); }, 3.f));
  app.RunFrames(2);
  EXPECT_EQ(home.home().OpenPopupCount(), 0);

  // Back again without a win: nothing is celebrated twice.
  ASSERT_TRUE(app.LoadScene("Home"));
  app.RunFrames(3);
  EXPECT_FALSE(Celebrating());
  EXPECT_EQ(HomeFixture::TextOf(kBanner), "NEXT REWARD IN 3 Levels");
  EXPECT_FLOAT_EQ(SliderValue(), 2.f);
}

TEST(TravelBar, AChaptersLastLevelFliesOnAndItsRewardFollowsTheCelebration) {
  HomeFixture home(Returning(26, true));
  ASSERT_TRUE(home.ok);
  vtest::TestApp& app = home.app();
  // Level 25 ended Kyoto: the bar fills to its end and the banner names the next stop.
  ASSERT_TRUE(app.RunUntil([] { return HomeFixture::TextOf(kBanner) == "TRAVELING TO Machu Picchu"; }, 2.f));
  EXPECT_TRUE(HomeFixture::Visible(std::string(kBar) + "/FullBannerBurst"));
  EXPECT_FALSE(HomeFixture::Visible(std::string(kBar) + "/TextBurst"));
  // The chapter's reward waits for the celebration to end.
  EXPECT_EQ(HomeFixture::Events("chapter_reward"), 0);
  EXPECT_EQ(HomeFixture::TextOf("Coins"), "500");
  ASSERT_TRUE(app.RunUntil([] { return SliderValue() == 10.f; }, 1.f));
  ASSERT_TRUE(app.RunUntil([] { return HomeFixture::Events("chapter_reward") == 1; }, 4.f));
  EXPECT_EQ(HomeFixture::LastEvent("chapter_reward")["levelNumber"], "25");
  EXPECT_EQ(HomeFixture::LastEvent("chapter_reward")["rewardAmount"], "125,0,0,0,0,1,0,1");
  // Granted at once; the suitcase unpacks it and the coins fly after the flight on.
  EXPECT_EQ(home.economy().GetCoins(), 625);
  EXPECT_EQ(home.economy().GetItemCount(ItemIDs::Fan), 1);
  ASSERT_TRUE(app.RunUntil([] { return HomeFixture::Visible("SuitcasePopup"); }, 1.f));
  EXPECT_TRUE(home.home().GetAnimatedSliderSuitcase()->locationTransition);
}

TEST(TravelBar, TheCheckpointRewardIsGrantedOnceAlsoAcrossRestarts) {
  const int coins = GameValues::GetValue("ChapterCheckpointRewards");
  int savedCoins = 0;
  {
    HomeFixture home(Returning(21, false));
    ASSERT_TRUE(home.ok);
    vtest::TestApp& app = home.app();
    ASSERT_TRUE(app.RunUntil([] { return HomeFixture::Events("chapter_reward") == 1; }, 3.f));
    EXPECT_EQ(HomeFixture::LastEvent("chapter_reward")["levelNumber"], "20");
    app.RunFrames(2);
    EXPECT_EQ(HomeFixture::TextOf("Coins"), std::to_string(500 + coins));
    EXPECT_EQ(platform::Prefs::GetInt("LastProgressRewardClaimed", 0), 20);
    EXPECT_FALSE(home.home().IsRewardWaiting());
    // The same home screen asks again: nothing more.
    home.home().CheckAndGrantProgressReward();
    ASSERT_TRUE(app.LoadScene("Home"));
    app.RunFor(2.f);
    EXPECT_EQ(HomeFixture::Events("chapter_reward"), 1);
    savedCoins = home.economy().GetCoins();
  }
  // The app again, with what it stored.
  HomeFixture again({21, savedCoins, 5, [] {
                       platform::Prefs::SetString("displayedChanged", "Kyoto");
                       platform::Prefs::SetInt("113Update", 1);
                       platform::Prefs::SetInt("LastProgressRewardClaimed", 20);
                     }});
  ASSERT_TRUE(again.ok);
  again.app().RunFor(2.f);
  EXPECT_EQ(HomeFixture::Events("chapter_reward"), 0);
  EXPECT_EQ(again.economy().GetCoins(), 500 + coins);
}

// A bar built without its banner, shine or texts still ends each of its plays, so whoever waits
// on the end (the home's tap blocker) is let go.
TEST(TravelBar, APlayWhosePartIsMissingStillStartsAndEnds) {
  vtest::TestApp app;
  auto* bar = engine::CreateObject("TravelBar", nullptr)->AddComponent<TravelProgressBar>();
  using Play = void (TravelProgressBar::*)(std::function<void()>, std::function<void()>);
  for (Play play :
       {&TravelProgressBar::PlayNextLevelBannerShine, &TravelProgressBar::PlayNextLevelBannerPulse,
        &TravelProgressBar::PlayNextLevelTextPulse}) {
    std::vector<std::string> calls;
    (bar->*play)([&] { calls.push_back("start"); }, [&] { calls.push_back("end"); });
    app.RunFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end"}));
  }
}

// Killed at any write of the checkpoint reward, the game grants it exactly once across the
// restart: the coins and the claim are one write.
TEST(TravelBar, AKillAtAnyWriteOfTheRewardLeavesItGrantedExactlyOnce) {
  const int coins = GameValues::GetValue("ChapterCheckpointRewards");
  HomeFixture::Player player = Returning(21, false);
  testing_support::KilledGrant grant(player, {});
  player.seed = false;
  grant.Check(
      [&](const vtest::TestAppOptions& options, testing_support::KilledGrant::Marks& marks) {
        HomeFixture home(player, options);
        ASSERT_TRUE(home.ok);
        ASSERT_EQ(HomeFixture::Events("chapter_reward"), 0);
        ASSERT_TRUE(marks.StepUntil(
            home.app(), [] { return HomeFixture::Events("chapter_reward") == 1; }, 3.f));
        home.app().RunFor(0.5f);
      },
      [&](const vtest::TestAppOptions& options) {
        HomeFixture again(player, options);
        ASSERT_TRUE(again.ok);
        again.app().RunFor(2.f);
        EXPECT_EQ(again.economy().GetCoins(), 500 + coins);
        // A reward the kill undid is granted again at this start: it unpacks in the suitcase popup,
        // whose counting up the suitcase tests follow; here the balance itself tells.
        EXPECT_EQ(platform::Prefs::GetInt("LastProgressRewardClaimed", 0), 20);
        EXPECT_FALSE(again.home().IsRewardWaiting());
      });
}

}  // namespace
}  // namespace game
