#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/SceneTarget.h"
#include "board/goals/GoalNames.h"
#include "board/goals/NumberGoal.h"
#include "board/goals/RowGoal.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace game {

class StreakHelper;
class LevelResults;

// The popup that explains a goal when its box is tapped (kept by handle, as the goal boxes).
class IGoalDescriptionBox {
 public:
  virtual ~IGoalDescriptionBox() = default;
  virtual void DisplayScoreBox() = 0;
  virtual void PopulateText(const std::string& text) = 0;
  virtual void DisplayBox(engine::Vector3 worldPosition) = 0;
};

// The level's goals: made from its win conditions, fed by every scoring word,
// asked whether all are met.
class GoalManager : public engine::Behaviour, public IGoalOwner {
 public:
  static engine::Ref<GoalManager> instance;

  void Awake() override;
  void OnDestroy() override;

  void SetupGoals();
  void AddNumberGoal(GoalNames goalName, const std::string& goalText, int target);
  std::string GetHeader(GoalNames goalName) const;
  void HideGoals();
  bool isAllGoalsComplete() const;
  int GetGoalBoxCount(bool countScore) const;
  std::vector<std::string> GetRemainingGoalAmounts() const;
  int GetRemainingRowGoalAmount() const;
  // Entry x of the goal boxes while it is shown: its picture (empty otherwise) and its maximum (0 otherwise).
  std::string GetGoalsForCompletion(int x) const;
  float GetGoalMaxValue(int x) const;
  static bool isNCardWordGoal(GoalNames goalName) { return goalName >= WORD3 && goalName <= WORD6; }
  int getNCardGoalCount() const;
  void DisplayGoalDescription(GoalNames name, const engine::Transform* goalBox);
  void SetGoalDescriptions(const std::string& jsonText);

  void UpdateAndApplyValueToAllGoals(GoalNames goalTarget, int value, int targetRow);
  void ApplyValueToNumberGoals(GoalNames goalTarget, int value);
  void ApplyValueToRowGoal(int targetRow);
  void StreakBroken();
  void StreakIncreased();
  void UndoRowGoal() override;
  void TutorialNumberGoalUndo(NumberGoal& goal, int amount) override;
  bool TutorialRunning() const override;

  void AddGoalsUpdatedOnWordMade(IGoalBox* goalBox);
  void RemoveGoalsUpdatedOnWordMade();
  // The row tells when a word's goal updates are all made, so the boxes it
  // touched are released together whichever goals the level has.
  void MarkWordGoalsUpdated();
  void HandleIsAllGoalsMarkedForUpdate();
  bool GetIsAllGoalsMarkedForUpdate() const { return isAllGoalsMarkedForUpdate; }
  void SetIsAllGoalsMarkedForUpdate(bool value) { isAllGoalsMarkedForUpdate = value; }

  Goal* GetGoal(GoalNames goalName) const;
  RowGoal* GetRowGoal() const { return boardRowGoal.get(); }

  // Set in the scene.
  std::vector<SceneTarget<IGoalBox>> goalBoxes;
  SceneTarget<IGoalBox> scoreGoalBox;
  std::array<SceneTarget<IGoalBox>, RowGoal::kBoardRows> rowGoalBoxes{};
  std::array<SceneTarget<IRowGoalDots>, RowGoal::kBoardRows> rowGoalDots{};
  engine::Ref<engine::GameObject> goalPanel;
  engine::Ref<StreakHelper> streakHelper;
  SceneTarget<IGoalDescriptionBox> goalDescription;

  std::map<GoalNames, std::unique_ptr<NumberGoal>> levelGoals;
  std::vector<GoalNames> goalOrder;  // the kinds in the order they were added
  std::map<GoalNames, std::string> goalHeaders;
  std::unique_ptr<RowGoal> boardRowGoal;
  int currentIndex = 0;
  std::map<GoalNames, std::string> goalDescriptions;
  std::vector<SceneTarget<IGoalBox>> goalBoxesToUpdateOnWordMade;  // an empty handle: a placeholder
  bool isAllGoalsMarkedForUpdate = false;

 private:
  LevelResults* Results() const;
  IGoalBox* GoalBoxAt(int index) const;
  bool wordGoalsUpdated_ = false;
};

}  // namespace game
