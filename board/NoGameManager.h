#pragma once

#include <functional>
#include <string>

#include "board/BoardServices.h"

namespace game {

// The game manager the board talks to while no level runs one (a board on its own, or
// the scene's last components after the game manager is gone): questions get the
// answers of a plain level at its start, requests do nothing, and a card flight or a
// Zodezaz lock goes straight to its end so a turn never waits for a show nobody plays.
class NoGameManager : public IGameManager {
 public:
  const Level* CurrentLevelData() const override { return nullptr; }
  GameModes Mode() const override { return GameModes::Normal; }
  int PlayerCurrentLevel() const override { return 1; }
  bool IsTestLevel() const override { return false; }
  bool ScoreBonusOn() const override { return false; }
  bool GameIsWon() const override { return false; }
  bool IsDraggingCard() const override { return false; }
  LevelResults* Results() override { return nullptr; }
  const Card* GetActiveCard() const override { return nullptr; }

  void GetNextCard() override {}
  void RoundEnded() override {}
  void CheckForWin(bool /*fromDeal*/) override {}
  void AdjustDeckSize(int /*amount*/) override {}
  void WordCreated(const std::string& /*word*/) override {}
  void UpdateTurnData(int /*score*/) override {}
  void UndoTurn() override {}
  void UndoTriggered() override {}
  void UndoSkipTriggered() override {}
  void UpdateDeckSizeUndoSkip() override {}
  void SetCardCountWhenScoreComplete() override {}
  void UpdateDailyChallengeProgress() override {}
  void ChangeUndoBtnStatus(bool /*usable*/) override {}
  void SetSmashTriggered(bool /*value*/) override {}
  bool SmashTriggered() const override { return false; }
  bool HammerTriggered() const override { return false; }
  void SetHammerTriggered(bool /*value*/) override {}

  void AnimateCardIntoPlace(LetterBox& box, std::function<void()> arrived) override;
  void AnimateCardRejected(LetterBox& /*box*/, LetterBoxStatus /*status*/) override {}
  void AnimateCardFromPlace(LetterBox& box, const Card& card) override;
  void SetDragTarget(LetterBox* /*box*/) override {}
  void ClearDragTarget(LetterBox* /*onlyIf*/) override {}
  bool CheckDragTarget() const override { return false; }
  void ExecuteDragTarget() override {}
  void SetDraggingCard(bool /*value*/) override {}
  void SetClickBlocker(bool /*on*/) override {}
  void ResetFloaterCard() override {}
  void CheckPowerShimmer() override {}
  void PauseHelpingHand() override {}
  void TriggerHelpingHand(bool /*value*/) override {}
  void AddToFlyInList(engine::GameObject* /*fanCard*/) override {}
  void StopPowerShimmer() override {}
  void HammerPowerupNew(LetterBox* /*box*/) override {}

  void AddValidZodezazBox(LetterBox* /*box*/) override {}
  void RemoveValidZodezazBox(LetterBox* /*box*/) override {}
  void ClearZodezazdList() override {}
  void SetZodezazBox(std::function<void()> callback, int rowNum) override;
};

}  // namespace game
