#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/services/ResourceHelper.h"
#include "board/BoardServices.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "level/game/GameSceneObjects.h"

namespace game {

class CardDrag;
class TutorialStage;

// The game scene's host of the scripted tutorials: finds the level's stage, is the one door
// through which the game reports what the player did, shows and hides the scene objects the
// stage names, and at the stage's end hands the level back or ends it.
class TutorialManager final : public engine::Behaviour, public ITutorialHost {
 public:
  // One tutorial-addressable object of the scene; a lookup takes the first entry of a key.
  struct SceneObjects {
    GameSceneObjects objectKey = GameSceneObjects::XrayBtn;
    engine::Ref<engine::GameObject> targetObject;
  };

  // The running host; none when the level has no tutorial or the tutorial handed it back.
  static engine::Ref<TutorialManager> i;
  // The level whose arrival from a finished tutorial plays the location change.
  static int TutLevelChangeBG;
  // What the tutorial hides now, in the order hidden; while it is not empty the level can be
  // neither won nor lost. Kept across a scene change until the next host empties it.
  static std::vector<GameSceneObjects> tutorialTracking;
  // A tutorial level list that replaces the shipped one for the rest of the run (developer
  // tools, and tests of the plain rules on the early levels, which set "[]").
  static std::optional<std::string> levelListOverride;

  // The tutorial level list: a JSON array of level numbers as decimal texts.
  std::string tutorialLevelListJson;
  std::vector<SceneObjects> objectsInScene;
  engine::Ref<CardDrag> cardDrag;
  std::vector<std::string> tutorialLevelList;
  engine::Ref<TutorialStage> currentStage;
  // Tutorial levels up to this one cost no heart when left unfinished.
  int tutLevelEnd = 7;
  bool tutorialSkipExecuted = false;
  bool fanUsed = false;
  bool allowAdvanceStep = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Finds and places the level's stage (or removes the host), then runs callback, which
  // carries the level's set-up on. A stage that cannot be loaded leaves the level to normal play.
  void CheckForTutorial(std::function<void()> callback);
  // The level's intro has ended: a stage that asks for it fades in.
  void FadeInTutorial();
  // Sets the permission to advanceStep and queues the report.
  void AdvanceStep(TutorialAdvanceEvent aEvent, bool advanceStep);
  // Queues a report: it reaches the stage at once when the permission is set, else it waits
  // for a grant, behind the reports queued before it.
  void AdvanceStepPause(TutorialAdvanceEvent aEvent) override;
  void SkipWaitDelay(TutorialAdvanceEvent aEvent) override;
  void ToggleAdvanceStep(bool value) { allowAdvanceStep = value; }
  void ToggleGameSceneObjects(GameSceneObjects sceneObject, bool status);
  engine::GameObject* GetRelatedGameobject(GameSceneObjects sceneObject) const;
  CardDrag* GetCardDrag() const;
  void TutorialComplete(bool endLevel, int levelNumCompleted);
  void TutorialLost();
  void UpdateGoal(GoalNames goalName, int amount) override;
  void ToggleTutorialSkip(bool status) override { tutorialSkipExecuted = status; }
  bool GetSkipStatus() const { return tutorialSkipExecuted; }
  // The level plays without a tutorial: the host leaves the board and the scene.
  void RemoveHost();
  bool IsTutorialLevel(int level) const;
  // Reports waiting for a grant (for the developer tools and tests).
  std::size_t WaitingReports() const { return waiting_.size(); }

  // ITutorialHost
  bool HidesCardPointValue() const override;
  void AllowAdvanceStep() override { allowAdvanceStep = true; }
  void Report(TutorialAdvanceEvent event, bool advance) override { AdvanceStep(event, advance); }

 private:
  void StageArrived(const GameObjectTemplate& stage, int level, const std::function<void()>& callback);
  // Hands the earliest waiting report the permission, if it is set.
  void ReleaseWaiting();
  void Deliver(TutorialAdvanceEvent aEvent);
  engine::Routine WaitForDealtCard(TutorialAdvanceEvent aEvent);
  std::deque<TutorialAdvanceEvent> waiting_;
};

}  // namespace game
