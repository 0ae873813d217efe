/*
 * Chooses missions from the remotely configured list and counts the progress made towards the
 * current one during a level. Init loads the list and the start level, GetNewMission walks the
 * list from the finished mission and passes its choice to PlayerManager, and UpdateMissionProgress
 * adds to a running total that Undo can reduce by one turn. The current mission's id is read from
 * PlayerData, while activeMission is this object's own copy. With missionsEnabled off, the
 * loading, choosing, counting and reporting methods return early.
 */
#include "app/economy/MissionManager.h"

#include <algorithm>
#include <climits>

#include "app/economy/GameValues.h"
#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/records/LevelInPlay.h"
#include "app/services/AppAnalytics.h"
#include "app/services/GameEvents.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace game {
namespace {

int CurrentLevel() { return PlayerData::GetIntByName("CurrentLevel", 1); }

// Adds in 64 bits and clamps, so a total stops at the int limits instead of overflowing:
// 2147483647 plus 5 stays 2147483647. Undo passes a negative amount.
int Added(int value, int amount) {
  return static_cast<int>(std::clamp<int64_t>(int64_t{value} + amount, INT_MIN, INT_MAX));
}

// The limits are inclusive: a WORD5 mission is passed over at level 100 and allowed at 101, a
// WORD6 mission is allowed from 201.
bool Skipped(const MissionInfo& mission, int level) {
  return (mission.GoalType == WORD5 && level <= 100) || (mission.GoalType == WORD6 && level <= 200);
}

}  // namespace

engine::Ref<MissionManager> MissionManager::i;
bool MissionManager::missionsEnabled = true;
int MissionManager::startLevel = 0;

void MissionManager::Awake() { i = this; }

void MissionManager::Start() {
  if (!missionsList) Init();
}

void MissionManager::OnDestroy() {
  // The reference is cleared when it points to this object or is already empty. A newer manager
  // that has put itself there in Awake is left in place.
  if (i.get() == this || !i) i.reset();
}

void MissionManager::Init() {
  if (!missionsEnabled) return;
  engine::Debug::Log("MissionManager - Init");
  // A loaded list is kept, and startLevel with it, so a second Init changes neither.
  if (missionsList) return;
  missionsList = MissionInfo::ParseList(AppAnalytics::GetFirebaseRCStrValue("missions"));
  startLevel = GameValues::GetValue("MissionsStartLevel");
}

std::optional<MissionInfo> MissionManager::GetNewMission(int currentMissionId) {
  const int level = CurrentLevel();
  if (!missionsEnabled || level < startLevel) return std::nullopt;
  if (!missionsList || missionsList->empty()) {
    engine::Debug::LogWarning("MissionManager - no missions to choose from");
    return std::nullopt;
  }
  const auto& list = *missionsList;
  std::size_t index = 0;
  if (currentMissionId != -1) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const MissionInfo& m) { return m.ID == currentMissionId; });
    // With ids 10, 20, 30, a current id of 20 gives index 2. The last id, 30, and an id that is
    // not in the list both leave index 0, so the list starts over.
    if (it != list.end() && it + 1 != list.end()) index = static_cast<std::size_t>(it - list.begin()) + 1;
  }
  // One round of the list at most: with every mission skipped there is none.
  for (std::size_t step = 0; step < list.size(); ++step, index = (index + 1) % list.size()) {
    if (Skipped(list[index], level)) continue;
    // Without a PlayerManager the choice is still made and returned, but it is recorded in
    // activeMission alone.
    if (PlayerManager* economy = PlayerManager::instance.get()) economy->SetNewMission(list[index]);
    activeMission = list[index];
    return activeMission;
  }
  engine::Debug::LogWarning("MissionManager - no mission of the list can be played at level " +
                            std::to_string(level));
  return std::nullopt;
}

std::optional<MissionInfo> MissionManager::GetMissionInfo(int id) const {
  if (!missionsEnabled || !missionsList) return std::nullopt;
  for (const MissionInfo& mission : *missionsList)
    if (mission.ID == id) return mission;
  return std::nullopt;
}

bool MissionManager::UpdateMissionProgress(GoalNames goalName, int amount, uint64_t turn) {
  if (!missionsEnabled || CurrentLevel() < startLevel || LevelInPlay::Get().DailyMode()) return false;
  // The mission is looked up by the stored id on each call, so progress follows PlayerData and not
  // activeMission.
  const auto current = GetMissionInfo(PlayerData::GetIntByName("missionId", -1));
  if (!current || current->GoalType != goalName) return false;
  // Calls with the same turn number add up, and a new number starts a new sum. If turn 7 adds 2
  // and then 3, turnAmount_ is 5 and Undo takes back all 5.
  if (turn != turn_) {
    turn_ = turn;
    turnAmount_ = 0;
  }
  lastAddedAmount = amount;
  turnAmount_ = Added(turnAmount_, amount);
  progressTowardsMission = Added(progressTowardsMission, amount);
  return true;
}

// Leaves turnAmount_ alone, so Undo does not take this amount back.
void MissionManager::IncrementCurrentProgress(int amount) {
  progressTowardsMission = Added(progressTowardsMission, amount);
}

int MissionManager::GetNewGoalProgress(bool resetToZero) {
  const int progress = progressTowardsMission;
  if (resetToZero) progressTowardsMission = 0;
  return progress;
}

void MissionManager::Undo() {
  if (!missionsEnabled) return;
  progressTowardsMission = Added(progressTowardsMission, -turnAmount_);
  // Cleared so that a second Undo in a row subtracts 0.
  turnAmount_ = 0;
  lastAddedAmount = 0;
}

// The progress reported is the stored "currentProgress", not the amount still being gathered in
// this level.
void MissionManager::SendMissionEndEvent(const MissionInfo& endedMission, bool successful) {
  if (!missionsEnabled) return;
  GameEvents::Log("mission_end",
                  GameEvents::TextParameters{
                      {"missionID", std::to_string(endedMission.ID)},
                      {"missionGoalType", GoalNameText(endedMission.GoalType)},
                      {"missionGoalCount", std::to_string(endedMission.GoalValue)},
                      {"missionResult", successful ? "success" : "failure"},
                      {"missionProgress", std::to_string(PlayerData::GetIntByName("currentProgress", 0))},
                      {"missionReward", ItemIDsName(endedMission.RewardType)},
                      {"missionRewardAmount", endedMission.RewardValue},
                      {"missionStart", PlayerData::GetStringByName("missionStartLong", "")},
                      {"missionEnd", std::to_string(engine::Clock::UnixSeconds())}},
                  false);
}

std::string MissionManager::GetLevelEndInfo() const {
  if (!missionsEnabled || !activeMission) return "null,null,null,null";
  return std::to_string(activeMission->ID) + "," + GoalNameText(activeMission->GoalType) + "," +
         std::to_string(activeMission->GoalValue) + "," + std::to_string(progressTowardsMission);
}

// The argument is a mission id, not a position in the list. A mission that is already active is
// not replaced.
void MissionManager::SetActiveMission(int index) {
  if (!activeMission) activeMission = GetMissionInfo(index);
}

}  // namespace game
