#pragma once

#include <functional>
#include <map>
#include <string>

#include "app/ItemIDs.h"
#include "board/Card.h"
#include "board/GoalNames.h"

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

enum class TutorialAdvanceEvent {
  CardSkipped = 1,
  CardPlacementStarted = 2,
  HammerDown = 3,
  HammerUp = 4,
  UndoUsed = 8,
  UndoAdvancedDelay = 9,
  CheckAdvancement = 11,
};

// What the board asks of the game manager and the player's state within a turn.
// The level subsystem provides the real one; the defaults let the board run alone.
class IGameManager {
 public:
  virtual ~IGameManager() = default;

  // State read by the board.
  virtual const Level* CurrentLevelData() const { return nullptr; }
  virtual GameModes Mode() const { return GameModes::Normal; }
  virtual int PlayerCurrentLevel() const { return 1; }
  virtual bool IsTestLevel() const { return false; }
  virtual bool ScoreBonusOn() const { return false; }
  virtual bool GameIsWon() const { return false; }
  virtual bool IsDraggingCard() const { return false; }
  virtual LevelResults* Results() { return nullptr; }
  virtual const Card* GetActiveCard() const { return nullptr; }

  // The turn.
  virtual void GetNextCard() {}
  virtual void RoundEnded() {}
  virtual void CheckForWin(bool /*fromDeal*/) {}
  virtual void AdjustDeckSize(int /*amount*/) {}
  virtual void WordCreated(const std::string& /*word*/) {}
  virtual void UpdateTurnData(int /*score*/) {}
  virtual void UndoTurn() {}
  virtual void UndoTriggered() {}
  virtual void UndoSkipTriggered() {}
  virtual void UpdateDeckSizeUndoSkip() {}
  virtual void SetCardCountWhenScoreComplete() {}
  virtual void UpdateDailyChallengeProgress() {}
  virtual void ChangeUndoBtnStatus(bool /*usable*/) {}
  virtual void SetSmashTriggered(bool /*value*/) {}
  virtual bool HammerTriggered() const { return false; }
  virtual void SetHammerTriggered(bool /*value*/) {}

  // Card flights and the board around them.
  // Flies the face-up card to the box, then calls arrived.
  virtual void AnimateCardIntoPlace(LetterBox& box, std::function<void()> arrived);
  virtual void AnimateCardRejected(LetterBox& /*box*/, LetterBoxStatus /*status*/) {}
  // Flies the box's card back to the deck; its end clears the undo manager's
  // isUndoing and ends the round.
  virtual void AnimateCardFromPlace(LetterBox& box, const Card& card);
  virtual void SetDragTarget(LetterBox* /*box*/) {}
  // Clears the drop target (only when it is that box, when one is given).
  virtual void ClearDragTarget(LetterBox* /*onlyIf*/) {}
  virtual bool CheckDragTarget() const { return false; }
  virtual void ExecuteDragTarget() {}
  virtual void SetDraggingCard(bool /*value*/) {}
  virtual void SetClickBlocker(bool /*on*/) {}
  virtual void ResetFloaterCard() {}
  virtual void CheckPowerShimmer() {}
  virtual void PauseHelpingHand() {}
  virtual void TriggerHelpingHand(bool /*value*/) {}
  virtual void AddToFlyInList(engine::GameObject* /*fanCard*/) {}
  virtual void StopPowerShimmer() {}
  // The hammer strikes the box (an empty box is ignored).
  virtual void HammerPowerupNew(LetterBox* /*box*/) {}

  // The Zodezaz lock.
  virtual void AddValidZodezazBox(LetterBox* /*box*/) {}
  virtual void RemoveValidZodezazBox(LetterBox* /*box*/) {}
  virtual void ClearZodezazdList() {}
  // Locks a box of the row (or lets the shield turn it away), then calls back.
  virtual void SetZodezazBox(std::function<void()> callback, int /*rowNum*/) { callback(); }
};

// What the board asks of a running tutorial.
class ITutorialHost {
 public:
  virtual ~ITutorialHost() = default;
  virtual bool HidesCardPointValue() const { return false; }
  virtual void AllowAdvanceStep() {}
  virtual void AdvanceStepPause(TutorialAdvanceEvent /*event*/) {}
  // A placement's report; advance says whether the step moves on.
  virtual void Report(TutorialAdvanceEvent /*event*/, bool /*advance*/) {}
  virtual void UpdateGoal(GoalNames /*goal*/, int /*amount*/) {}
};

// The player's missions (their progress counts the words and points of the level).
class IMissionProgress {
 public:
  virtual ~IMissionProgress() = default;
  virtual void UpdateMissionProgress(GoalNames goal, int amount) = 0;
};

// Where the board reaches its neighbours. Anything not set answers with the defaults.
class BoardServices {
 public:
  static IGameManager& Game();
  static void SetGame(IGameManager* game);
  // Set only while the level's tutorial runs.
  static ITutorialHost* Tutorial();
  static void SetTutorial(ITutorialHost* tutorial);
  static void UpdateMissionProgress(GoalNames goal, int amount);
  static void SetMissions(IMissionProgress* missions);
  // Pays one use of the item during the level; false when the player can pay for none.
  static bool RedeemAbility(ItemIDs id);
  static void SetRedeemAbility(std::function<bool(ItemIDs)> redeem);
  // Plays the named sound at once on the app's sound player (nothing before it exists).
  static void PlayAudio(const std::string& clip, float volume);
  using EventParameters = std::map<std::string, std::string>;
  // One analytics event, with the player's inventory attached when asked.
  static void LogEvent(const std::string& name, const EventParameters& parameters, bool includeInventory);
  static void SetEventLog(std::function<void(const std::string&, const EventParameters&, bool)> log);
};

}  // namespace game
