#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/SceneTarget.h"
#include "board/turn/IUndo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace game {

// One high-score-word threshold of remote configuration.
struct WordScoreBucket {
  int minScore = 0;
  std::string word;
  int numStars = 0;
  std::string ToString() const;
  // Reads "word_score_buckets" (a JSON array), highest threshold first; empty when unreadable.
  static std::vector<WordScoreBucket> ParseSorted(const std::string& jsonText);
};

// What the score keeper shows: the word popups and the high-score-word celebration. Kept by
// handle: it reads null once the presentation has gone.
class IScorePresentation {
 public:
  virtual ~IScorePresentation() = default;
  // Calls done when the word's popups have finished.
  virtual void ShowPopup(int score, engine::Vector3 position, int baseScore, int bonusScore,
                         engine::Color color, std::function<void()> done) = 0;
  // Calls done when the celebration is over.
  virtual void ShowHighScoreWord(const WordScoreBucket& bucket, std::function<void()> done) = 0;
  // A star flies from a scoring card to the score display.
  virtual void FlyStar(engine::Vector3 /*from*/) {}
};

// The level's score: held, counted up on the HUD, passed to the score goal and
// the missions when the count-up ends, then the row's turn goes on.
class ScoreManager : public engine::Behaviour, public IUndo {
 public:
  static engine::Ref<ScoreManager> instance;

  void Awake() override;
  void OnDestroy() override;

  void CreatePopup(int score, engine::Vector3 pos, int baseScore, int bonusScore);
  void SendStar(engine::Vector3 startPos, bool lastStar);
  void StartAnimationScore();
  void TriggerCardPopupCompleteCallback();
  void DoneAnimating();
  void ShowHighScoreWordAnimation(const WordScoreBucket& wsb);
  void UpdateScoreText(int newValue);
  void Undo() override;
  int GetLevelScore() const { return currentScore; }
  void AdjustScore(int adjustment);
  void AdjustScore(int adjustment, int baseScore, int bonusScore, engine::Vector3 pos,
                   std::function<void()> completion);
  void SetScoringCards(int num) { scoringCards = num; }
  void UserZodezazd() { wordScore = 0; }
  void WordAlreadyFound(engine::Vector3 pos) { CreatePopup(0, pos, 0, 0); }
  // Seconds the HUD takes to count up a word of this many cards.
  static float TickUpDuration(int scoringCards) {
    return 0.53f + static_cast<float>(scoringCards - 1) * 0.15f;
  }
  // The bucket a word's score reaches, or none.
  const WordScoreBucket* ChooseBucket(int score) const;

  std::string scoreText = "0";
  int currentScore = 0;
  engine::Color scoreBoostOnColor{0.9843138f, 0.6901961f, 0.227451f, 1.f};
  engine::Color scoreBoostOffColor{0.3490566f, 0.3490566f, 0.3490566f, 1.f};
  int previousScore = 0;
  int starAnimationProgress = 0;
  int scoringCards = 0;
  std::function<void()> animCompleteCallback;
  std::vector<WordScoreBucket> wordScoreBuckets;
  int wordScore = 0;
  bool isBannedWord = false;
  bool scoreIsTickingUp = false;
  SceneTarget<IScorePresentation> presentation;
  // The HUD's score text in the scene, where it has one.
  engine::Ref<engine::Text> scoreLabel;

 private:
  void TickUpEnded();
  void ScoreIncremented();
};

}  // namespace game
