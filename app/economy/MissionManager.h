#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/records/GoalNames.h"
#include "app/records/MissionInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

// The missions: the remote list, the choice of the next one, and the progress gathered in
// the level being played, of which the last turn can be undone.
class MissionManager : public engine::Behaviour {
 public:
  static engine::Ref<MissionManager> i;
  // Missions as a whole are on or off (set with the scene).
  static bool missionsEnabled;
  // The first level whose play counts; 0 until Init.
  static int startLevel;

  std::optional<std::vector<MissionInfo>> missionsList;
  std::optional<MissionInfo> activeMission;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Reads the list and the start level, once per run.
  void Init();
  // Starts the mission after the one with this id (-1: the first), skipping those the
  // player's level cannot have yet. None when missions are off, below the start level, or
  // when no mission of the list can be played.
  std::optional<MissionInfo> GetNewMission(int currentMissionId);
  std::optional<MissionInfo> GetMissionInfo(int id) const;
  // Counts progress of the current mission's kind in a normal-mode level. The turn is the
  // one-turn undo's turn: what one turn adds is taken back whole by Undo. True when counted.
  bool UpdateMissionProgress(GoalNames goalName, int amount, uint64_t turn = 0);
  void IncrementCurrentProgress(int amount);
  void ClearLevelMissionProgress() { progressTowardsMission = 0; }
  int GetNewGoalProgress(bool resetToZero);
  // Takes back what the last counted turn added.
  void Undo();
  void SendMissionEndEvent(const MissionInfo& endedMission, bool successful);
  // "ID,GOAL,value,progress", or "null,null,null,null".
  std::string GetLevelEndInfo() const;
  void SetActiveMission(int index);

 private:
  int progressTowardsMission = 0;
  int lastAddedAmount = 0;
  int turnAmount_ = 0;
  uint64_t turn_ = 0;
};

}  // namespace game
