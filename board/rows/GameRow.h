#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/Level.h"
#include "board/rows/RowReading.h"
#include "board/turn/IUndo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

class CardGui;
class LetterBox;

// One board row: reads its boxes as a word, validates and scores it, and hands
// the word to the level's goals, score and found words.
class GameRow : public engine::Behaviour, public IUndo {
 public:
  void SetUpActiveBoxes(const RowDefinition& rowData);
  void DisableRow();
  void CheckForScore(LetterBox* lastLetterBox, bool advance);
  std::string GetLetterFromCard(int index) const;
  std::string GetWord() const;
  int GetBoxCount() const { return static_cast<int>(letterBoxes.size()); }
  LetterBox* GetLetterBox(int boxNum) const;
  void UpdateZodezazTargets();
  void SetCardColors();
  void FadeCardColors();
  bool IsWordValid() const { return hasValidWord; }
  void SetWordStatus(bool status) { hasValidWord = status; }

  // After a hammer blow emptied one of its boxes.
  void CheckForHammerScore();
  // Re-reads the row once the undo has put its cards back.
  void Undo() override { AfterWaitUndo(); }
  void AfterWaitUndo();

  // The fan: the word it would leave (none when no listed word qualifies), and the fan itself,
  // which blows the cards away, leaves the word in boxes 0 to 2 and scores it, then calls back.
  std::optional<std::string> PickSmashWord() const;
  bool SmashRow(std::function<void()> callback);
  void SmashRowWith(const std::string& word, std::function<void()> callback);
  void SmashRowTutorial(std::function<void()> callback);
  bool IsSmashing() const { return smashing_; }
  // The Revaved's question: would the face-up card in that box make a new word? Neither
  // action runs without a face-up card.
  void CheckForHelpingHand(int boxIndex, const std::function<void(const std::string&)>& success,
                           const std::function<void()>& failure);
  // A letter multiplier of 3 on one box that has no multiplier yet.
  void ApplySpaceBoost();
  // A locked box was hammered: the row reads as before, so only the turn ends.
  void EndHammerTurn();

  static void sendValidWordEvent(const std::string& rowWord);

  // The row read now.
  RowReading Read() const;

  std::vector<engine::Ref<engine::GameObject>> letterBoxObjects;
  int rowNum = 0;
  std::vector<engine::Ref<engine::GameObject>> directors;
  engine::Ref<engine::GameObject> director;
  std::vector<engine::Ref<LetterBox>> letterBoxes;
  bool hasValidWord = false;
  int validWordCount = 0;
  engine::Color cardTintColor{0.8274511f, 0.9176471f, 0.6745098f, 1.f};
  // The fan's pieces, set in the scene: the new word's card pictures, the fan, its wind and
  // where it flies to; the row's fan timeline stands in as tweens of this length.
  std::vector<engine::Ref<CardGui>> fanPowerUpCards;
  engine::Ref<engine::GameObject> flyingFanObject;
  engine::Ref<engine::GameObject> windObject;
  engine::Ref<engine::GameObject> flyingFanTarget;
  float fanTimelineSeconds = 0.8f;
  float distancePerWorldUnit = 100.f;

 private:
  void InitializeRow();
  void SetupModifier(const StartingCard& entry, Card& card, LetterBox& box);
  // The boxes that are still there, for the length of one call.
  std::vector<LetterBox*> Boxes() const;
  std::vector<const Card*> Cards() const;
  std::vector<int> BoxLetterMultipliers() const;
  bool WordExists(const std::string& word) const;
  void ScoreValidWord(const RowReading& reading, bool advance, bool fromHammer);
  void UpdateWordCountGoals(int wordLength);
  void ProcessZodezaz(LetterBox* lastLetterBox);
  void ValidWordExist();
  engine::Vector3 CalculateScorePopupLocation() const;
  engine::Routine AnimateLetterBoxCard(std::vector<int> scoringBoxes);
  void CheckLetterBox();
  void CheckTutorialAdvancement();
  void CheckForLocks();
  void StreakBroken();
  void ChangeFullGoal(int amount);
  engine::Routine WaitToEndIfHammered();
  void ActivateFanCards(const std::string& word);
  engine::Routine SmashAnimation(std::function<void()> callback, std::string word);
  void PlayFanTimeline();
  void RebuildAfterSmash(const std::string& word);
  bool smashing_ = false;
  bool fanGrown_ = false;
  bool fanTimelineDone_ = false;
};

}  // namespace game
