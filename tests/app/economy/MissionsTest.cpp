/*
 * Tests how a mission is chosen, counted, ended and rewarded. MissionManager picks from the
 * configured list and holds the progress of the level being played, while PlayerManager stores the
 * current mission, its total progress and the rewards. A win moves the level's progress from the
 * first to the second. Rewards end up either in the item counts or as timed entries with a timer
 * in the PlayerManager table, so the tests move the clock and step frames to see them run out.
 */
#include <gtest/gtest.h>

#include "app/economy/MissionManager.h"
#include "app/economy/PlayerManager.h"
#include "app/economy/Timer.h"
#include "engine/core/Clock.h"
#include "platform/settings/SettingsStore.h"
#include "tests/app/EconomyFixture.h"

namespace game::test {
namespace {

using engine::TimeSpan;
using platform::Prefs;

// Types are given both as names and as numbers, since the parser takes either: GoalType 4 reads as
// WORD6, RewardType -1 as Hearts and 104 as Fan. In RewardValue an x ends a number of items and an
// m a number of minutes.
const char* kMissions = R"([
  {"ID": 1, "Duration": 24, "GoalType": "WORD5", "GoalValue": 8, "RewardType": "Revaved", "RewardValue": "60m"},
  {"ID": 2, "Duration": 24, "GoalType": "SCORE", "GoalValue": 1500, "RewardType": "Undo", "RewardValue": "2x"},
  {"ID": 3, "Duration": 48, "GoalType": 4, "GoalValue": 6, "RewardType": -1, "RewardValue": "30m"},
  {"ID": 4, "Duration": 12, "GoalType": "STREAK", "GoalValue": 5, "RewardType": 104, "RewardValue": "30m"}
])";

// The economy and the missions of the list above, missions from level 50.
class MissionsTest : public EconomyTest {
 protected:
  // The list and the start level are put into the config, and GameValues is reset, before
  // MissionManager is added and gets its first frame, so that it starts from these texts.
  MissionsTest() : EconomyTest(HandClock()) {
    config.missions = kMissions;
    config.gameValues = R"({"missions_start_level": 50})";
    GameValues::Reset();
    missions = holder->AddComponent<MissionManager>();
    app.Step();
  }
  MissionManager& mm() { return *missions; }
  // Only the reward type and value matter to the tests that use this. ID 7 belongs to no mission
  // in the list.
  static MissionInfo Reward(ItemIDs id, const std::string& value) {
    MissionInfo mission;
    mission.ID = 7;
    mission.RewardType = id;
    mission.RewardValue = value;
    return mission;
  }
  void Wait(TimeSpan span) {
    app.clock().Advance(span);
    app.Step();
  }
  engine::Ref<MissionManager> missions;
};

TEST_F(MissionsTest, MissionsFollowTheListFromTheStartLevelSkippingLongWordsUntilLaterLevels) {
  // Each case gives the player's level, the ID of the previous mission and the ID expected next.
  // Below 50 there is none. WORD5 is passed over at 90 but not at 150, WORD6 at 200 but not at
  // 201. The search wraps at the end, so at level 90 after mission 4 it passes mission 1 and
  // answers 2. An unknown ID such as 99, like -1, starts from the top.
  const struct {
    int level, after;
    std::optional<int> next;
  } cases[] = {{49, -1, std::nullopt},
               {150, -1, 1},
               {150, 1, 2},
               {150, 2, 4},
               {200, 2, 4},
               {201, 2, 3},
               {150, 4, 1},
               {90, 4, 2},
               {150, 99, 1},
               {90, -1, 2}};
  for (const auto& c : cases) {
    Prefs::SetInt("CurrentLevel", c.level);
    const auto mission = mm().GetNewMission(c.after);
    // Both sides are optionals, so an expected "none" compares equal only to no mission at all.
    EXPECT_EQ(mission ? std::optional<int>(mission->ID) : std::nullopt, c.next)
        << c.level << " after " << c.after;
  }
  // The last one chosen is current: stored with no progress, expiring in its hours.
  EXPECT_EQ(pm().GetCurrentMission(), 2);
  EXPECT_EQ(pm().GetMissionProgress(), 0);
  // The clock has not moved since the choice, so the whole 24 hours remain.
  EXPECT_EQ(pm().GetMissionTimeRemainingInSeconds(), 24 * 3600);
  EXPECT_EQ(pm().GetMissionStart(), std::to_string(engine::Clock::UnixSeconds()));
  // The fields are the mission's ID, goal type, goal value and progress.
  EXPECT_EQ(mm().GetLevelEndInfo(), "2,SCORE,1500,0");
  EXPECT_EQ(
      mm().GetMissionInfo(4)->ToString(),
      "Mission 4: Get 5 STREAK in 12 hours to receive 1 free use per level attempt of Fan for 30m minutes");
  // The wording depends on the reward: timed Hearts are unlimited, timed Fan is one free use per
  // attempt, and a counted reward is simply named with its number.
  EXPECT_EQ(mm().GetMissionInfo(3)->ToString(),
            "Mission 3: Get 6 WORD6 in 48 hours to receive unlimited use of Hearts for 30m minutes");
  EXPECT_EQ(mm().GetMissionInfo(2)->ToString(), "Mission 2: Get 1500 SCORE in 24 hours to receive 2x Undo");
}

TEST_F(MissionsTest, NoMissionToChooseAnswersNone) {
  Prefs::SetInt("CurrentLevel", 60);
  mm().missionsList = std::vector<MissionInfo>{};
  EXPECT_FALSE(mm().GetNewMission(-1));
  // Only long-word missions at level 60: one round of the list, then none.
  MissionInfo five;
  five.GoalType = WORD5;
  MissionInfo six;
  six.ID = 1;
  six.GoalType = WORD6;
  mm().missionsList = std::vector<MissionInfo>{five, six};
  // Both goals are too long for level 60. Since the search wraps, it has to stop after one round,
  // whether it starts from the top or after the last entry.
  EXPECT_FALSE(mm().GetNewMission(-1));
  EXPECT_FALSE(mm().GetNewMission(1));
  // A search without a result leaves the stored mission untouched, here still unset.
  EXPECT_EQ(pm().GetCurrentMission(), -1);
}

TEST_F(MissionsTest, ProgressCountsInNormalLevelsAndAnUndoTakesBackItsWholeTurn) {
  Prefs::SetInt("CurrentLevel", 60);
  mm().GetNewMission(1);  // SCORE
  // The last argument is the turn. Progress is kept per turn, so that Undo can take back
  // everything a turn added, however many calls added it.
  EXPECT_TRUE(mm().UpdateMissionProgress(SCORE, 30, 1));
  // A goal type other than the mission's is turned away and adds nothing.
  EXPECT_FALSE(mm().UpdateMissionProgress(WORD4, 1, 1));
  EXPECT_TRUE(mm().UpdateMissionProgress(SCORE, 10, 2));
  EXPECT_TRUE(mm().UpdateMissionProgress(SCORE, 20, 2));
  EXPECT_EQ(mm().GetLevelEndInfo(), "2,SCORE,1500,60");
  // Turn 2 added 10 and 20, so 60 drops to 30.
  mm().Undo();
  EXPECT_EQ(mm().GetLevelEndInfo(), "2,SCORE,1500,30");
  // Only the latest turn can be taken back. A second Undo in a row changes nothing, and the 30
  // from turn 1 stay.
  mm().Undo();
  EXPECT_EQ(mm().GetNewGoalProgress(false), 30);

  // Neither a daily challenge nor a level below the start counts.
  InLevel(0, "20260314");
  EXPECT_FALSE(mm().UpdateMissionProgress(SCORE, 500, 3));
  InLevel(60);
  Prefs::SetInt("CurrentLevel", 49);
  EXPECT_FALSE(mm().UpdateMissionProgress(SCORE, 500, 3));

  // A win adds the level's progress to the stored progress.
  pm().AdjustMissionProgress(mm().GetNewGoalProgress(true));
  EXPECT_EQ(pm().GetMissionProgress(), 30);
  EXPECT_EQ(mm().GetNewGoalProgress(false), 0);

  // The switch is static, so it holds for every MissionManager. It stops choosing and counting,
  // and the level-end text becomes four nulls.
  MissionManager::missionsEnabled = false;
  EXPECT_FALSE(mm().UpdateMissionProgress(SCORE, 5, 4));
  EXPECT_EQ(mm().GetLevelEndInfo(), "null,null,null,null");
  EXPECT_FALSE(mm().GetNewMission(-1));
  EXPECT_FALSE(pm().CheckForFreeReward(ItemIDs::Undo));
  // Granting a reward does not depend on the switch: 1x still adds one Undo.
  pm().AddNewMissionReward(ItemIDs::Undo, Reward(ItemIDs::Undo, "1x"));
  EXPECT_EQ(pm().GetItemCount(ItemIDs::Undo), 1);
}

TEST_F(MissionsTest, TheEndEventCarriesTheMissionAndNoInventory) {
  Prefs::SetInt("CurrentLevel", 60);
  // At level 60 the WORD5 mission is passed over, so this is mission 2. The mission and its start
  // are copied now, as the event is compared with them after the clock has moved.
  const MissionInfo mission = *mm().GetNewMission(-1);
  const std::string start = pm().GetMissionStart();
  pm().AdjustMissionProgress(900);
  // 25 hours are past the mission's 24, and 900 of 1500 is short of the goal, so the event reports
  // a failure.
  Wait(TimeSpan::FromHours(25));
  mm().SendMissionEndEvent(mission, false);
  EXPECT_EQ(Params(*LastEvent("mission_end")),
            (std::vector<std::string>{"missionID=2", "missionGoalType=SCORE", "missionGoalCount=1500",
                                      "missionResult=failure", "missionProgress=900", "missionReward=Undo",
                                      "missionRewardAmount=2x", "missionStart=" + start,
                                      "missionEnd=" + std::to_string(engine::Clock::UnixSeconds())}));
}

TEST_F(MissionsTest, ItemRewardsAreGrantedAndTimedRewardsRunToTheirWholeEnd) {
  // A value ending in x goes straight into the item count and starts no timer.
  pm().AddNewMissionReward(ItemIDs::Undo, Reward(ItemIDs::Undo, "2x"));
  EXPECT_EQ(pm().GetItemCount(ItemIDs::Undo), 2);
  EXPECT_EQ(Params(*LastEvent("powerup_undo_added"))[1], "source=missionAward");

  pm().AddNewMissionReward(ItemIDs::Fan, Reward(ItemIDs::Fan, "30m"));
  Wait(TimeSpan::FromMinutes(10));
  // A second grant extends the running one instead of adding an entry: 20 of the first 30 minutes
  // are left, and 30 more make 50.
  pm().AddNewMissionReward(ItemIDs::Fan, Reward(ItemIDs::Fan, "30m"));
  ASSERT_EQ(pm().MissionRewards().size(), 1u);
  EXPECT_EQ(pm().GetRewardTimeRemaining(ItemIDs::Fan), TimeSpan::FromMinutes(50));
  EXPECT_EQ(pm().GetRewardTimeRemainingFromTimers("Fan"), "50m");
  // This is minute 55, well past the end of the first grant, so the timer must have been extended
  // together with the reward.
  Wait(TimeSpan::FromMinutes(45));
  EXPECT_TRUE(pm().CheckForFreeReward(ItemIDs::Fan));
  // At minute 60 exactly nothing remains. The reward, its timer and the stored entry all go in
  // this frame.
  Wait(TimeSpan::FromMinutes(5));
  EXPECT_FALSE(pm().CheckForFreeReward(ItemIDs::Fan));
  EXPECT_FALSE(pm().FindTimer("Fan"));
  EXPECT_EQ(Prefs::GetString("MissionRewards"), "[]");

  // Unlimited hearts are a timed reward of Hearts.
  pm().AddNewMissionReward(ItemIDs::Hearts, Reward(ItemIDs::Hearts, "15m"));
  EXPECT_TRUE(pm().CheckForFreeReward(ItemIDs::Hearts));
  EXPECT_EQ(pm().GetHearts(), 5);

  // Asked a second after its end, before any walk: removed and stored.
  app.clock().Advance(TimeSpan::FromMinutes(15) + TimeSpan::FromSeconds(1));
  // The check itself compares the end with the clock, so a reward that has run out is not given
  // even before a frame has removed it.
  EXPECT_FALSE(pm().CheckForFreeReward(ItemIDs::Hearts));
  EXPECT_EQ(Prefs::GetString("MissionRewards"), "[]");
}

TEST_F(MissionsTest, RewardsEarnedBeforeARestartStillCount) {
  // The end time is what counts, not the running timer: it is stored with the reward, so 5 minutes
  // into the next run 15 of the 20 remain.
  pm().AddNewMissionReward(ItemIDs::WildCard, Reward(ItemIDs::WildCard, "20m"));
  // The next run: a new economy reads the stored rewards and times them.
  engine::DestroyImmediate(holder);
  engine::GameObject* next = engine::CreateObject("PlayerManager", nullptr);
  economy = next->AddComponent<PlayerManager>();
  economy->UsePlayerData(std::make_shared<PlayerData>(false));
  Wait(TimeSpan::FromMinutes(5));
  EXPECT_TRUE(pm().CheckForFreeReward(ItemIDs::WildCard));
  EXPECT_EQ(pm().GetRewardTimeRemainingFromTimers("WildCard"), "15m");
  // A grant now extends it, and its timer covers the whole of it.
  pm().AddNewMissionReward(ItemIDs::WildCard, Reward(ItemIDs::WildCard, "30m"));
  // 15 minutes left and 30 granted make 45.
  EXPECT_EQ(pm().GetRewardTimeRemainingFromTimers("WildCard"), "45m");
  InLevel(60);
  pm().GetActiveMissionRewardInfo();
  // WildCard is the second entry of the recorded list. 0 marks it as free, and -1 would mean it
  // was not.
  EXPECT_EQ(level.unlimitedUsed[1], (std::pair<ItemIDs, int>{ItemIDs::WildCard, 0}));
}

TEST_F(MissionsTest, ALevelStartRecordsWhichRewardsAreFreeAndTakesTheChosenBoosts) {
  pm().AddNewMissionReward(ItemIDs::Undo, Reward(ItemIDs::Undo, "30m"));
  BoostHelper::freeBoostList = {ItemIDs::ZodezazShield};
  pm().ClearUnusedFreePowerups();
  pm().GetActiveMissionRewardInfo();
  // The list has a fixed order and names seven items whether free or not. Undo is free through its
  // timed reward and the shield through freeBoostList, which is empty afterwards, so a chosen
  // boost counts for one level start.
  EXPECT_EQ(level.unlimitedUsed, (std::vector<std::pair<ItemIDs, int>>{{ItemIDs::Undo, 0},
                                                                       {ItemIDs::WildCard, -1},
                                                                       {ItemIDs::TripleWord, -1},
                                                                       {ItemIDs::Fan, -1},
                                                                       {ItemIDs::ZodezazShield, 0},
                                                                       {ItemIDs::Revaved, -1},
                                                                       {ItemIDs::FirstClass, -1}}));
  EXPECT_TRUE(pm().CheckForFreeRewardActive(ItemIDs::ZodezazShield));
  EXPECT_TRUE(BoostHelper::freeBoostList.empty());
  // The shield is free once: the redeem takes the free use, the caller then drops it.
  Prefs::SetInt("NumCoins", 0);
  InLevel(60);
  EXPECT_TRUE(pm().RedeemAbility(ItemIDs::ZodezazShield));
  pm().RemoveFromFreePowerup(ItemIDs::ZodezazShield);
  EXPECT_FALSE(pm().RedeemAbility(ItemIDs::ZodezazShield));
}

TEST_F(MissionsTest, HostileMissionTextsAndRewardValuesAreSkippedWithALogLine) {
  // The one entry that parses. It stands among broken entries in one case and alone in another.
  const char* good =
      R"({"ID": 9, "Duration": 1, "GoalType": "WORDS", "GoalValue": 3, "RewardType": "Fan", "RewardValue": "1x"})";
  // Each case has a text, the number of missions kept and a part of the log line expected. A text
  // that is not a list gives nothing, while a broken entry in a list is dropped by itself and its
  // neighbours are kept.
  const struct {
    std::string text;
    std::size_t kept;
    std::string log;
  } cases[] = {
      {"not json", 0, "is not a JSON list"},
      {R"({"ID": 1})", 0, "is not a JSON list"},
      {std::string("[1, \"a\", ") + good + "]", 1, "skipped mission entry 0: not an object"},
      {R"([{"ID": 1, "Duration": -4, "GoalType": 0, "GoalValue": 3, "RewardType": 100, "RewardValue": "1x"}])",
       0, "Duration and GoalValue must be whole numbers"},
      {R"([{"ID": 1, "Duration": 4, "GoalType": "LETTERS", "GoalValue": 3, "RewardType": 100, "RewardValue": "1x"}])",
       0, "unknown GoalType"},
      {R"([{"ID": 1, "Duration": 4, "GoalType": 7, "GoalValue": 3, "RewardType": 100, "RewardValue": "1x"}])",
       0, "unknown GoalType"},
      {R"([{"ID": 1, "Duration": 4, "GoalType": 0, "GoalValue": 3, "RewardType": "Gems", "RewardValue": "1x"}])",
       0, "unknown RewardType"},
      {R"([{"ID": 1, "Duration": 4, "GoalType": 0, "GoalValue": 3, "RewardType": 100, "RewardValue": "lots of x"}])",
       0, "unreadable RewardValue"},
      {R"([{"ID": 1e12, "Duration": 4, "GoalType": 0, "GoalValue": 3, "RewardType": 100, "RewardValue": "1x"}])",
       0, "must be whole numbers"},
      {R"([{"ID": 1, "Duration": 4, "GoalType": 0, "GoalValue": 3, "RewardType": 100}])", 0,
       "no RewardValue"},
      {std::string("[") + good + "]", 1, ""},
  };
  for (const auto& c : cases) {
    // Only lines logged by this case are searched, as several cases expect the same words and an
    // older line would satisfy them.
    const std::size_t logsBefore = app.logs().size();
    EXPECT_EQ(MissionInfo::ParseList(c.text).size(), c.kept) << c.text;
    // A case without an expected line passes from the start.
    bool logged = c.log.empty();
    for (std::size_t n = logsBefore; n < app.logs().size(); ++n)
      logged = logged || app.logs()[n].second.find(c.log) != std::string::npos;
    EXPECT_TRUE(logged) << c.text;
  }
  // A reward value that does not read grants nothing.
  for (const char* value : {"-5m", "99999999999x", "2.5x"})
    pm().AddNewMissionReward(ItemIDs::Fan, Reward(ItemIDs::Fan, value));
  // The values are a negative number, one too large for 32 bits and a fraction. Neither the item
  // count nor the timed rewards may change.
  EXPECT_EQ(pm().GetItemCount(ItemIDs::Fan), 0);
  EXPECT_TRUE(pm().MissionRewards().empty());
  EXPECT_TRUE(app.HasLog("has a reward that does not read; nothing granted"));
}

}  // namespace
}  // namespace game::test
