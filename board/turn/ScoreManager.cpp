/*
 * Holds the level's score and takes a word's points from popup to committed total. AdjustScore
 * moves the old total to previousScore, adds the points and opens the popup, whose end leads to
 * DoneAnimating and perhaps a celebration. Apart from that, the first star starts the count-up;
 * when it ends, the gain goes to the missions and goals and the stored completion runs. Both paths
 * read the same score fields, and Undo can step back by one adjustment.
 */
#include "board/turn/ScoreManager.h"

#include <algorithm>

#include "board/BoardLog.h"
#include "board/BoardServices.h"
#include "board/Level.h"
#include "board/goals/GoalManager.h"
#include "board/turn/UndoManager.h"
#include "engine/core/Json.h"
#include "engine/core/StaticState.h"
#include "engine/tweening/Tweens.h"

namespace game {

engine::Ref<ScoreManager> ScoreManager::instance;

std::string WordScoreBucket::ToString() const {
  return "WordScoreBucket = " + std::to_string(minScore) + ", " + word + ", " + std::to_string(numStars);
}

std::vector<WordScoreBucket> WordScoreBucket::ParseSorted(const std::string& jsonText) {
  std::vector<WordScoreBucket> buckets;
  const std::optional<engine::Json> json = engine::ParseJson(jsonText);
  if (!json || !json->is_array()) {
    // Empty text counts as no configuration and gives no warning.
    if (!jsonText.empty()) BoardLogWarning("word_score_buckets is not a JSON array; no word is celebrated");
    return buckets;
  }
  for (const engine::Json& item : *json) {
    WordScoreBucket bucket;
    engine::ReadMember(item, "minScore", bucket.minScore);
    engine::ReadMember(item, "word", bucket.word);
    engine::ReadMember(item, "numStars", bucket.numStars);
    buckets.push_back(bucket);
  }
  // ChooseBucket takes the first threshold reached and so depends on this descending order; equal
  // thresholds keep their order from the JSON.
  std::stable_sort(buckets.begin(), buckets.end(),
                   [](const auto& a, const auto& b) { return a.minScore > b.minScore; });
  return buckets;
}

void ScoreManager::Awake() { instance = this; }

void ScoreManager::OnDestroy() {
  // A newer keeper that has already taken over the instance is left in place.
  if (instance.get() == this || !instance) instance.reset();
}

void ScoreManager::CreatePopup(int score, engine::Vector3 pos, int baseScore, int bonusScore) {
  IGameManager& game = BoardServices::Game();
  engine::Color color = scoreBoostOffColor;
  // Up to level 14, outside test levels, a word without points gets no popup. DoneAnimating still
  // has to run, since it releases the smash flag.
  if (score <= 0 && game.PlayerCurrentLevel() <= 14 && !game.IsTestLevel()) {
    DoneAnimating();
    return;
  }
  if (score > 0 && game.ScoreBonusOn()) color = scoreBoostOnColor;
  IScorePresentation* show = presentation.get();
  if (!show) {
    DoneAnimating();
    return;
  }
  // The popups may end after the scene has gone.
  engine::Ref<ScoreManager> self(this);
  show->ShowPopup(score, pos, baseScore, bonusScore, color, [self] {
    if (ScoreManager* keeper = self.get()) keeper->DoneAnimating();
  });
}

void ScoreManager::SendStar(engine::Vector3 startPos, bool lastStar) {
  // The star flies for show; the first one starts the count-up at once, so the turn keeps its pace.
  if (IScorePresentation* show = presentation.get()) show->FlyStar(startPos);
  if (starAnimationProgress == 0) StartAnimationScore();
  // Counts the stars of one word: three stars take it from 0 to 1, 2 and back to 0, so the
  // count-up starts once and the next word can start it again.
  starAnimationProgress = lastStar ? 0 : starAnimationProgress + 1;
}

void ScoreManager::StartAnimationScore() {
  scoreIsTickingUp = true;
  const int from = previousScore;
  UpdateScoreText(from);
  // The tween's callbacks hold a handle, not this, because the keeper may be gone before they run.
  engine::Ref<ScoreManager> self(this);
  // Three scoring cards take 0.53 + 2 * 0.15 = 0.83 seconds.
  engine::Tweens::Value(gameObject(), static_cast<float>(from), static_cast<float>(currentScore),
                        TickUpDuration(scoringCards))
      .SetOnUpdate([self](float value) {
        if (ScoreManager* score = self.get()) score->UpdateScoreText(static_cast<int>(value));
      })
      .SetOnComplete([self] {
        if (ScoreManager* score = self.get()) score->TickUpEnded();
      });
}

void ScoreManager::TickUpEnded() {
  // The tween's floats are cut to whole numbers on the way, so the exact total is written at the
  // end.
  UpdateScoreText(currentScore);
  // The gain is booked before the completion runs, as that may move the turn on and change both
  // scores.
  ScoreIncremented();
  // The turn goes on once the points are committed, on every level: the first
  // levels send no stars, so there their last card's pop starts the count-up.
  TriggerCardPopupCompleteCallback();
  scoreIsTickingUp = false;
}

void ScoreManager::ScoreIncremented() {
  UndoManager::Register(this);
  // Going from 120 to 150 reports 30, not the new total.
  const int gain = currentScore - previousScore;
  BoardServices::UpdateMissionProgress(SCORE, gain);
  if (GoalManager* goals = GoalManager::instance.get()) goals->UpdateAndApplyValueToAllGoals(SCORE, gain, -1);
  if (BoardServices::Game().Mode() == GameModes::Daily) BoardServices::Game().UpdateDailyChallengeProgress();
}

void ScoreManager::TriggerCardPopupCompleteCallback() {
  if (ITutorialHost* tutorial = BoardServices::Tutorial()) tutorial->AllowAdvanceStep();
  // One continuation per word, whoever calls first.
  std::function<void()> callback = std::move(animCompleteCallback);
  // Emptied before the call, so a completion that the callback itself stores is not wiped out
  // afterwards.
  animCompleteCallback = nullptr;
  if (callback) callback();
}

const WordScoreBucket* ScoreManager::ChooseBucket(int score) const {
  const Level* level = BoardServices::Game().CurrentLevelData();
  // Levels up to 10, and levels without a number, get no celebration.
  if (!level || !level->levelNumber || *level->levelNumber <= 10) return nullptr;
  for (const WordScoreBucket& bucket : wordScoreBuckets) {
    // With thresholds 50, 30 and 10, a score of 35 skips the first and takes the 30.
    if (score >= bucket.minScore) return &bucket;
  }
  return nullptr;
}

void ScoreManager::DoneAnimating() {
  IGameManager& game = BoardServices::Game();
  const WordScoreBucket* bucket = ChooseBucket(wordScore);
  if (!bucket) {
    game.SetSmashTriggered(false);
    return;
  }
  BoardLog("WordScore " + std::to_string(wordScore) + " was '" + bucket->word + "'");
  if (isBannedWord) {
    game.SetSmashTriggered(false);
  } else {
    // On this path the end of the celebration releases the smash flag, so it is not released here.
    ShowHighScoreWordAnimation(*bucket);
  }
  isBannedWord = false;
}

void ScoreManager::ShowHighScoreWordAnimation(const WordScoreBucket& wsb) {
  const Level* level = BoardServices::Game().CurrentLevelData();
  if (level && level->levelNumber && *level->levelNumber >= 1 && *level->levelNumber <= 3) return;
  // Star counts of 10, 5 and 0 have their own clip; another count, such as 3, plays the last one.
  const char* clip = wsb.numStars == 10  ? "hsw6"
                     : wsb.numStars == 5 ? "hsw7"
                     : wsb.numStars == 0 ? "hsw8"
                                         : "hsw5";
  BoardServices::PlayAudio(clip, 0.8f);
  IScorePresentation* show = presentation.get();
  if (!show) {
    BoardServices::Game().SetSmashTriggered(false);
    return;
  }
  // The callback captures nothing, so it does not depend on the keeper still existing.
  show->ShowHighScoreWord(wsb, [] { BoardServices::Game().SetSmashTriggered(false); });
}

void ScoreManager::AdjustScore(int adjustment) {
  wordScore = adjustment;
  // Must come before the addition: 100 plus 30 leaves 100 to undo to and 130 as the total.
  previousScore = currentScore;
  currentScore += adjustment;
}

void ScoreManager::AdjustScore(int adjustment, int baseScore, int bonusScore, engine::Vector3 pos,
                               std::function<void()> completion) {
  // The popup does not run the completion; TriggerCardPopupCompleteCallback does, normally at the
  // end of the count-up.
  animCompleteCallback = std::move(completion);
  AdjustScore(adjustment);
  CreatePopup(adjustment, pos, baseScore, bonusScore);
}

void ScoreManager::UpdateScoreText(int newValue) {
  scoreText = std::to_string(newValue);
  if (engine::Text* label = scoreLabel.get()) label->SetText(scoreText);
}

void ScoreManager::Undo() {
  currentScore = previousScore;
  UpdateScoreText(currentScore);
}

namespace {
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("ScoreManager", [] { ScoreManager::instance.reset(); });
}  // namespace

}  // namespace game
