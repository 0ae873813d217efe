#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "FakeGoalBox.h"
#include "board/BoardServices.h"
#include "board/Level.h"
#include "board/NoGameManager.h"
#include "board/turn/LevelResults.h"
#include "board/words/Dictionary.h"
#include "tests/support/TestApp.h"

namespace game {

class CardDrag;
class CardGui;
class GameDeck;
class GameRow;
class GoalManager;
class LetterBox;
class PopupCanvas;
class ScoreManager;
class SkipHelper;
class StreakHelper;
class UndoManager;
class WordManager;

namespace testing_support {

// A tutorial that lets every step pass; a test overrides what it watches.
class QuietTutorial : public ITutorialHost {
 public:
  bool HidesCardPointValue() const override { return false; }
  void AllowAdvanceStep() override {}
  void AdvanceStepPause(TutorialAdvanceEvent /*event*/) override {}
  void Report(TutorialAdvanceEvent /*event*/, bool /*advance*/) override {}
  void UpdateGoal(GoalNames /*goal*/, int /*amount*/) override {}
};

// A game scene's board in the headless engine, with the least of a game manager
// around it: it deals, flies cards, ends rounds and decides the win; what it leaves
// out answers as no game manager would.
class BoardScene final : public NoGameManager {
 public:
  explicit BoardScene(Level level, std::shared_ptr<const Dictionary> dictionary = nullptr);
  // Puts the board on a UI canvas (pixels), its boxes raycast targets for real taps.
  void PlaceOnCanvas() { onCanvas_ = true; }
  ~BoardScene() override;

  // Loads the scene and sets the board up as a level starts; false when the scene did not load.
  bool Start();
  vtest::TestApp& app() { return app_; }
  void Settle(float seconds = 3.f) { app_.RunFor(seconds); }

  // A player's tap on a box: press and release on it.
  void Tap(LetterBox* box);
  void Skip();
  void Undo();
  LetterBox* Box(int row, int index) const;
  // Everything a turn can change, as text.
  std::string Snapshot() const;

  // IGameManager
  const Level* CurrentLevelData() const override { return &level; }
  GameModes Mode() const override { return mode; }
  int PlayerCurrentLevel() const override { return playerLevel; }
  bool IsTestLevel() const override { return testLevel; }
  bool ScoreBonusOn() const override { return scoreBonus; }
  bool GameIsWon() const override { return gameIsWon; }
  bool IsDraggingCard() const override { return dragging; }
  LevelResults* Results() override { return &results; }
  const Card* GetActiveCard() const override;
  void GetNextCard() override;
  void RoundEnded() override;
  void CheckForWin(bool fromDeal) override;
  void AdjustDeckSize(int amount) override { cardsRemaining += amount; }
  void UndoTriggered() override;
  void AnimateCardIntoPlace(LetterBox& box, std::function<void()> arrived) override;
  void AnimateCardRejected(LetterBox& box, LetterBoxStatus status) override;
  void AnimateCardFromPlace(LetterBox& box, const Card& card) override;
  void SetDragTarget(LetterBox* box) override { dragTarget = box; }
  bool CheckDragTarget() const override { return dragTarget != nullptr; }
  void ExecuteDragTarget() override;
  void SetDraggingCard(bool value) override { dragging = value; }
  void SetClickBlocker(bool on) override { clickBlocker = on; }
  void ClearDragTarget(LetterBox* onlyIf) override {
    if (!onlyIf || dragTarget == onlyIf) dragTarget = nullptr;
  }
  void AddValidZodezazBox(LetterBox* box) override;
  void RemoveValidZodezazBox(LetterBox* box) override;
  void SetZodezazBox(std::function<void()> callback, int rowNum) override;
  void ClearZodezazdList() override { zodezazdBoxes.clear(); }

  Level level;
  LevelResults results;
  GameModes mode = GameModes::Normal;
  int playerLevel = 25;
  bool testLevel = false;
  bool scoreBonus = false;
  bool gameIsWon = false;
  bool dragging = false;
  bool outOfCards = false;
  bool clickBlocker = false;
  int cardsRemaining = 0;
  int rounds = 0;
  int rejections = 0;
  int zodezazLocks = 0;
  LetterBox* dragTarget = nullptr;
  std::vector<LetterBox*> validZodezazBoxes;
  std::vector<LetterBox*> zodezazdBoxes;

  GameDeck* deck = nullptr;
  SkipHelper* skipHelper = nullptr;
  UndoManager* undo = nullptr;
  GoalManager* goals = nullptr;
  ScoreManager* score = nullptr;
  WordManager* words = nullptr;
  StreakHelper* streak = nullptr;
  PopupCanvas* notices = nullptr;
  CardDrag* drag = nullptr;
  std::vector<GameRow*> rows;
  std::array<FakeGoalBox, 8> goalBoxes;
  FakeGoalBox scoreGoalBox;
  std::array<FakeGoalBox, 4> rowGoalBoxes;
  std::array<FakeDots, 4> rowDots;

 private:
  void Build();
  engine::GameObject* MakeObject(const std::string& name, engine::GameObject* parent,
                                 engine::Vector3 position);
  bool onCanvas_ = false;
  engine::GameObject* canvas_ = nullptr;
  vtest::TestApp app_;
  std::shared_ptr<const Dictionary> dictionary_;
};

// A level of the given rows whose deck is the given cards, in order.
Level OverrideLevel(std::vector<std::string> deck, std::vector<int> rowSpaces);

}  // namespace testing_support
}  // namespace game
