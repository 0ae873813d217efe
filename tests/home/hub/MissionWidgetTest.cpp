// The home screen's mission as the player sees it on each visit: introduced, filled by the last
// level's progress, paid and replaced when done, replaced when expired; and its texts.
#include <gtest/gtest.h>

#include <string>

#include "app/economy/MissionManager.h"
#include "home/hub/MissionTexts.h"
#include "tests/home/HomeFixture.h"

namespace game {
namespace {

using testing_support::HomeFixture;

TEST(MissionTexts, TheInstructionsNameTheGoalAndTheReward) {
  auto mission = [](GoalNames goal, int value, ItemIDs reward, const char* amount) {
    MissionInfo info;
    info.GoalType = goal;
    info.GoalValue = value;
    info.RewardType = reward;
    info.RewardValue = amount;
    return MissionTexts::Instructions(info);
  };
  const std::string tail = " before the timer runs out and you'll receive ";
  EXPECT_EQ(mission(WORD3, 1, ItemIDs::Hearts, "1m"),
            "Make one \"3-card\" word" + tail + "unlimited use of Hearts for 1 minute");
  EXPECT_EQ(mission(WORD5, 3, ItemIDs::Undo, "2m"),
            "Make three \"5-card\" words" + tail + "1 free use per level attempt of Undos for 2 minutes");
  EXPECT_EQ(mission(WORDS, 21, ItemIDs::Hammer, "3x"),
            "Make twenty-one words of any length" + tail + "3x Hammer");
  EXPECT_EQ(mission(SCORE, 1500, ItemIDs::Fan, "2"), "Achieve a score of 1500" + tail + "2 Fans");
  EXPECT_EQ(mission(STREAK, 4, ItemIDs::Fan, "1"), "Explore the unknown" + tail + "1 Fan");

  const engine::TimeSpan left = engine::TimeSpan::FromDays(1) + engine::TimeSpan::FromHours(2) +
                                engine::TimeSpan::FromSeconds(3 * 60 + 4);
  EXPECT_EQ(MissionTexts::TimerText(left), "<align=\"left\">1D 02:03:04");
  EXPECT_EQ(MissionTexts::TimerText(engine::TimeSpan::FromSeconds(-5)), "<align=\"left\">0D 00:00:00");
  EXPECT_EQ(MissionTexts::RewardExpireText("30m"),
            "30<align=\"center\"><space=0.1em><size=60%><voffset=0.5em>min");
  EXPECT_EQ(MissionTexts::RewardExpireText("3x"), "3x<align=\"center\">-");
  EXPECT_EQ(MissionTexts::GoalIconAddress(WORD4), "4CARDGoal");
  EXPECT_EQ(MissionTexts::GoalIconAddress(ROWWORDS), "SCOREGoal");
  EXPECT_EQ(MissionTexts::RewardIconAddress(ItemIDs::Hearts), "heartinfinity");
}

// A player past the missions' start level on the home screen.
struct MissionHome : HomeFixture {
  MissionHome() : HomeFixture({25, 100, 5}) {}
  // Back to the home screen, as after a level, and the visit's settling played out.
  void Revisit(float seconds = 3.f) {
    ASSERT_TRUE(app().LoadScene("Home"));
    app().RunFor(seconds);
  }
  static std::string Progress() { return TextOf("Mission/Bar/Progress"); }
  MissionManager& missions() { return *MissionManager::i; }
};

TEST(MissionWidget, TheFirstMissionIsIntroducedEmptyWithItsTimeLeft) {
  MissionHome home;
  ASSERT_TRUE(home.ok);
  home.app().RunFor(1.5f);
  ASSERT_TRUE(HomeFixture::Visible("Mission"));
  const MissionInfo first = *home.missions().GetMissionInfo(home.economy().GetCurrentMission());
  EXPECT_EQ(MissionHome::Progress(), "0/" + std::to_string(first.GoalValue));
  EXPECT_NE(HomeFixture::TextOf("Mission/Timer").find("D "), std::string::npos);
  EXPECT_EQ(home.home().OpenPopupCount(), 0);
}

TEST(MissionWidget, TheLastLevelsProgressFillsTheBarFromWhereItWas) {
  MissionHome home;
  ASSERT_TRUE(home.ok);
  const MissionInfo mission = *home.missions().GetMissionInfo(home.economy().GetCurrentMission());
  const int before = mission.GoalValue / 4, gain = mission.GoalValue / 3;
  home.economy().AdjustMissionProgress(before + gain);  // the win stored it
  home.missions().IncrementCurrentProgress(gain);
  home.Revisit(0.3f);
  EXPECT_EQ(MissionHome::Progress(), std::to_string(before) + "/" + std::to_string(mission.GoalValue));
  EXPECT_EQ(home.home().OpenPopupCount(), 1);
  home.app().RunFor(1.5f);
  EXPECT_EQ(MissionHome::Progress(), std::to_string(before + gain) + "/" + std::to_string(mission.GoalValue));
  EXPECT_EQ(home.home().OpenPopupCount(), 0);
  EXPECT_EQ(home.missions().GetNewGoalProgress(false), 0);
}

TEST(MissionWidget, ACompletedMissionPaysOnceAndTheNextOneStarts) {
  for (const bool levelGainKnown : {true, false}) {
    SCOPED_TRACE(levelGainKnown ? "the level's gain completes it" : "the gain was lost with the app");
    MissionHome home;
    ASSERT_TRUE(home.ok);
    const MissionInfo done = *home.missions().GetMissionInfo(home.economy().GetCurrentMission());
    home.economy().AdjustMissionProgress(done.GoalValue);
    if (levelGainKnown) home.missions().IncrementCurrentProgress(done.GoalValue);
    const int owned = home.economy().GetItemCount(done.RewardType);
    home.Revisit();
    EXPECT_EQ(HomeFixture::Events("mission_end"), 1);
    EXPECT_EQ(HomeFixture::LastEvent("mission_end")["missionResult"], "success");
    const int paid = std::stoi(done.RewardValue);
    EXPECT_EQ(home.economy().GetItemCount(done.RewardType), owned + paid);
    const MissionInfo next = *home.missions().GetMissionInfo(home.economy().GetCurrentMission());
    EXPECT_NE(next.ID, done.ID);
    EXPECT_EQ(MissionHome::Progress(), "0/" + std::to_string(next.GoalValue));
    EXPECT_EQ(home.home().OpenPopupCount(), 0);
    home.Revisit();
    EXPECT_EQ(home.economy().GetItemCount(done.RewardType), owned + paid);
  }
}

TEST(MissionWidget, AnExpiredMissionIsReplacedWithoutItsReward) {
  MissionHome home;
  ASSERT_TRUE(home.ok);
  const MissionInfo old = *home.missions().GetMissionInfo(home.economy().GetCurrentMission());
  home.economy().AdjustMissionProgress(1);
  home.economy().SetMissionExpirationDateTime(engine::Clock::Now().AddMinutes(-1));
  const int owned = home.economy().GetItemCount(old.RewardType);
  home.Revisit();
  EXPECT_EQ(HomeFixture::LastEvent("mission_end")["missionResult"], "failure");
  EXPECT_EQ(home.economy().GetItemCount(old.RewardType), owned);
  EXPECT_NE(home.economy().GetCurrentMission(), old.ID);
  EXPECT_EQ(home.home().OpenPopupCount(), 0);
}

TEST(MissionWidget, BelowTheMissionsLevelTheWidgetStaysAway) {
  HomeFixture home({12, 100, 5});
  ASSERT_TRUE(home.ok);
  home.app().RunFor(1.5f);
  EXPECT_FALSE(HomeFixture::Visible("Mission"));
  EXPECT_EQ(home.home().OpenPopupCount(), 0);
}

}  // namespace
}  // namespace game
