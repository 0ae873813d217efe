#pragma once

#include <functional>
#include <map>
#include <string>

#include "app/records/ItemIDs.h"
#include "board/cards/Card.h"
#include "board/goals/GoalNames.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct Level;
class LevelResults;
class LetterBox;

enum class GameModes { Normal = 0, Daily = 1 };

// Why a placement is refused.
enum class LetterBoxStatus { Locked = 0, Frozen = 1, SameLetter = 2 };

// The reports that may end a tutorial step; the numbers are those of the stage data.
enum class TutorialAdvanceEvent {
  Undefined = 0,
  CardSkipped = 1,
  CardPlacementStarted = 2,
  HammerDown = 3,
  HammerUp = 4,
  TutorialUp = 5,
  AdvanceBtnPressed = 6,
  WildCardPowerupUsed = 7,
  UndoUsed = 8,
  UndoAdvancedDelay = 9,
  SetupSetp = 10,
  CheckAdvancement = 11,
  FanTarget = 12,
};

// What the board asks of the game manager and the player's state within a turn.
// The level subsystem provides the real one; NoGameManager answers while none is set.
class IGameManager {
 public:
  virtual ~IGameManager() = default;

  // State read by the board.
  virtual const Level* CurrentLevelData() const = 0;
  virtual GameModes Mode() const = 0;
  virtual int PlayerCurrentLevel() const = 0;
  virtual bool IsTestLevel() const = 0;
  virtual bool ScoreBonusOn() const = 0;
  virtual bool GameIsWon() const = 0;
  virtual bool IsDraggingCard() const = 0;
  virtual LevelResults* Results() = 0;
  virtual const Card* GetActiveCard() const = 0;

  // The turn.
  virtual void GetNextCard() = 0;
  virtual void RoundEnded() = 0;
  virtual void CheckForWin(bool fromDeal) = 0;
  virtual void AdjustDeckSize(int amount) = 0;
  virtual void WordCreated(const std::string& word) = 0;
  virtual void UpdateTurnData(int score) = 0;
  virtual void UndoTurn() = 0;
  virtual void UndoTriggered() = 0;
  virtual void UndoSkipTriggered() = 0;
  virtual void UpdateDeckSizeUndoSkip() = 0;
  virtual void SetCardCountWhenScoreComplete() = 0;
  virtual void UpdateDailyChallengeProgress() = 0;
  virtual void ChangeUndoBtnStatus(bool usable) = 0;
  virtual void SetSmashTriggered(bool value) = 0;
  virtual bool SmashTriggered() const = 0;
  virtual bool HammerTriggered() const = 0;
  virtual void SetHammerTriggered(bool value) = 0;

  // Card flights and the board around them.
  // Flies the face-up card to the box, then calls arrived.
  virtual void AnimateCardIntoPlace(LetterBox& box, std::function<void()> arrived) = 0;
  virtual void AnimateCardRejected(LetterBox& box, LetterBoxStatus status) = 0;
  // Flies the box's card back to the deck; its end clears the undo manager's
  // isUndoing and ends the round.
  virtual void AnimateCardFromPlace(LetterBox& box, const Card& card) = 0;
  virtual void SetDragTarget(LetterBox* box) = 0;
  // Clears the drop target (only when it is that box, when one is given).
  virtual void ClearDragTarget(LetterBox* onlyIf) = 0;
  virtual bool CheckDragTarget() const = 0;
  virtual void ExecuteDragTarget() = 0;
  virtual void SetDraggingCard(bool value) = 0;
  virtual void SetClickBlocker(bool on) = 0;
  virtual void ResetFloaterCard() = 0;
  virtual void CheckPowerShimmer() = 0;
  virtual void PauseHelpingHand() = 0;
  virtual void TriggerHelpingHand(bool value) = 0;
  virtual void AddToFlyInList(engine::GameObject* fanCard) = 0;
  virtual void StopPowerShimmer() = 0;
  // The hammer strikes the box (an empty box is ignored).
  virtual void HammerPowerupNew(LetterBox* box) = 0;

  // The Zodezaz lock.
  virtual void AddValidZodezazBox(LetterBox* box) = 0;
  virtual void RemoveValidZodezazBox(LetterBox* box) = 0;
  virtual void ClearZodezazdList() = 0;
  // Locks a box of the row (or lets the shield turn it away), then calls back.
  virtual void SetZodezazBox(std::function<void()> callback, int rowNum) = 0;
};

// What the board asks of a running tutorial.
class ITutorialHost {
 public:
  virtual ~ITutorialHost() = default;
  virtual bool HidesCardPointValue() const = 0;
  virtual void AllowAdvanceStep() = 0;
  virtual void AdvanceStepPause(TutorialAdvanceEvent event) = 0;
  // A placement's report; advance says whether the step moves on.
  virtual void Report(TutorialAdvanceEvent event, bool advance) = 0;
  virtual void UpdateGoal(GoalNames goal, int amount) = 0;
  // The skip through the tutorial: marks it, then reports once the next card is dealt.
  virtual void ToggleTutorialSkip(bool /*status*/) {}
  virtual void SkipWaitDelay(TutorialAdvanceEvent /*event*/) {}
};

// The player's missions (their progress counts the words and points of the level).
class IMissionProgress {
 public:
  virtual ~IMissionProgress() = default;
  virtual void UpdateMissionProgress(GoalNames goal, int amount) = 0;
};

// Where the board reaches its neighbours. Anything not set answers harmlessly: the game
// manager as NoGameManager, the tutorial as none.
class BoardServices {
 public:
  static IGameManager& Game();
  static void SetGame(IGameManager* game);
  // Set only while the level's tutorial runs.
  static ITutorialHost* Tutorial();
  static void SetTutorial(ITutorialHost* tutorial);
  static void UpdateMissionProgress(GoalNames goal, int amount);
  static void SetMissions(IMissionProgress* missions);
  // Pays one use of the item during the level through the economy (free without one); false
  // when the player can pay for none.
  static bool RedeemAbility(ItemIDs id);
  static void SetRedeemAbility(std::function<bool(ItemIDs)> redeem);
  // Plays the named sound at once on the app's sound player (nothing before it exists).
  static void PlayAudio(const std::string& clip, float volume);
  using EventParameters = std::map<std::string, std::string>;
  // One analytics event, with the player's inventory attached when asked (the game's
  // analytics unless a log is set).
  static void LogEvent(const std::string& name, const EventParameters& parameters, bool includeInventory);
  static void SetEventLog(std::function<void(const std::string&, const EventParameters&, bool)> log);
};

}  // namespace game
