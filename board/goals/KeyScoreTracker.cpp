/*
 * Turns the current score into earned keys and takes them back on undo. CheckKeyEarned moves
 * currentKeysEarned past each threshold the score has reached and registers for undo; Undo walks
 * the count down against the same thresholds. InitializeKeyTracker has to run first, since a check
 * with no thresholds does nothing.
 */
#include "board/goals/KeyScoreTracker.h"

#include "board/turn/ScoreManager.h"
#include "board/turn/UndoManager.h"
#include "engine/core/GameObject.h"
#include "engine/tweening/Ease.h"
#include "engine/tweening/Tweens.h"

namespace game {

namespace {

int CurrentScore() {
  const ScoreManager* score = ScoreManager::instance.get();
  return score ? score->currentScore : 0;
}

}  // namespace

void KeyScoreTracker::InitializeKeyTracker() {
  keyEarnAmounts = {0, 500, 1000, 1500};
  CheckKeyEarned();
}

int KeyScoreTracker::Threshold(int index) const {
  return index >= 0 && index < static_cast<int>(keyEarnAmounts.size())
             ? keyEarnAmounts[static_cast<std::size_t>(index)]
             : 0;
}

void KeyScoreTracker::CheckKeyEarned() {
  const int thresholds = static_cast<int>(keyEarnAmounts.size());
  if (currentKeysEarned >= thresholds) return;
  const int score = CurrentScore();
  // One jump in score can light several keys: with 1 earned and a score of 1100, thresholds 500
  // and 1000 pass and 1500 stops the loop, leaving 3.
  while (currentKeysEarned < thresholds && score >= Threshold(currentKeysEarned)) {
    LightKey(currentKeysEarned);
    ++currentKeysEarned;
  }
  UndoManager::Register(this);
}

void KeyScoreTracker::LightKey(int index) {
  engine::Image* key = index < kKeys ? keys[static_cast<std::size_t>(index)].get() : nullptr;
  if (!key) return;
  if (index == 0) {
    key->SetColor({1, 1, 1, 1});
    return;
  }
  engine::GameObject* object = key->gameObject();
  engine::Tweens::Scale(object, {5, 5, 5}, 0.7f).SetEase(engine::Ease::Punch);
  engine::Ref<engine::Image> lit(key);
  std::shared_ptr<engine::Sprite> solid = solidKey;
  engine::Tweens::DelayedCall(object, 0.4f, [lit, solid] {
    engine::Image* image = lit.get();
    if (!image) return;
    image->SetColor({1, 1, 1, 1});
    if (solid) image->SetSprite(solid);
  });
}

void KeyScoreTracker::Undo() {
  // The score must already be rolled back when this runs, because it decides how many keys stay.
  const int score = CurrentScore();
  // The first threshold is 0: the first key is never taken back.
  while (currentKeysEarned > 1 && score < Threshold(currentKeysEarned - 1)) {
    const int index = currentKeysEarned - 1;
    if (engine::Image* key = index < kKeys ? keys[static_cast<std::size_t>(index)].get() : nullptr) {
      // A delayed sprite change still pending would turn the key solid after it was taken back,
      // and a punch cut short would leave it at the wrong size.
      engine::Tweens::CancelAll(key->gameObject());
      key->gameObject()->transform().SetLocalScale({1, 1, 1});
      if (outlineKey) key->SetSprite(outlineKey);
    }
    --currentKeysEarned;
  }
}

bool KeyScoreTracker::KeyShownEarned(int index) const {
  const engine::Image* key =
      index >= 0 && index < kKeys ? keys[static_cast<std::size_t>(index)].get() : nullptr;
  if (!key) return false;
  // Undo restores a key's sprite but not its colour, so the later keys are told by sprite.
  if (index == 0) return key->color().a >= 1.f && key->color().r >= 1.f;
  return solidKey && key->sprite() && key->sprite()->name == solidKey->name;
}

}  // namespace game
