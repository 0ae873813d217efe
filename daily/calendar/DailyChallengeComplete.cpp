/*
 * Makes the four-key win dialog and fills it in. Build hands the hidden root to the game manager
 * as keyWinDialog, and OnEnable sets the texts each time it is shown, so they follow the state of
 * that moment. The button leads to CollectKeys2, which reports the challenge's end before the keys
 * fly.
 */
#include "daily/calendar/DailyChallengeComplete.h"

#include <string>

#include "app/ui/UiKit.h"
#include "board/words/WordManager.h"
#include "daily/calendar/DailyManager.h"
#include "daily/calendar/KeysSequence.h"
#include "level/game/GameManager.h"
#include "level/game/LevelServices.h"

namespace game {

void DailyChallengeComplete::OnEnable() {
  GameManager* game = GameManager::instance.get();
  if (game) {
    if (KeysSequence* keys = KeysSequence::Of(*game)) keys->DisplayKeys(KeysSequence::kKeys);
    game->ToggleClickBlocker(false);
  }
  const WordManager* words = WordManager::instance.get();
  if (bestWordText)
    bestWordText->SetText("Your best word: " + (words ? words->GetHighestScoredWord() : "No Word (0)"));
  // The score of the fourth key.
  if (goalText) goalText->SetText("1500");
  if (scoreText) scoreText->SetText(std::to_string(LevelServices::dailyChallengeEndData.score));
}

void DailyChallengeComplete::UpdateKeyCount(int keys) {
  // This name is a reference to LevelServices::keysEarned, so the level code sees the new count
  // too. It is set before the sequence is laid out again.
  DailyManager::keysEarned = keys;
  if (GameManager* game = GameManager::instance.get())
    if (KeysSequence* sequence = KeysSequence::Of(*game)) sequence->Setup(KeysSequence::kKeys, true);
}

void DailyChallengeComplete::CollectKeys2() {
  GameManager* game = GameManager::instance.get();
  // A second tap stops here. A tap with no game manager also stops, but leaves collected_ false,
  // so a later tap can still collect. OnEnable does not clear the flag: one dialog object collects
  // once.
  if (collected_ || !game) return;
  collected_ = true;
  game->SendDailyChallengeEnd(true);
  game->FlyKeysToCalendar(true);
}

DailyChallengeComplete* DailyChallengeComplete::Build(engine::GameObject* canvas, GameManager* game) {
  using Role = UiStyle::Role;
  UiKit::DialogParts dialog =
      UiKit::Dialog("DailyCompleteDialog", canvas, {540, 1060}, {900, 1000}, "ALL 4 KEYS!");
  auto* complete = dialog.root->AddComponent<DailyChallengeComplete>();
  UiKit::Label("GoalCaption", dialog.body, {320, 1340}, 360, Role::Caption, "GOAL", UiStyle::kInkSoft);
  complete->goalText = UiKit::Label("Goal", dialog.body, {320, 1280}, 360, Role::BigNumber, "");
  UiKit::Label("ScoreCaption", dialog.body, {760, 1340}, 360, Role::Caption, "SCORE", UiStyle::kInkSoft);
  complete->scoreText = UiKit::Label("Score", dialog.body, {760, 1280}, 360, Role::BigNumber, "");
  complete->bestWordText = UiKit::Label("BestWord", dialog.body, {540, 960}, 800, Role::Body, "");
  // The listener holds a Ref instead of the raw pointer, so a tap after the component is gone does
  // nothing.
  engine::Ref<DailyChallengeComplete> ref(complete);
  UiKit::MakeButton("CollectKeysButton", dialog.body, {540, 740}, {480, 140}, UiKit::ButtonKind::Primary,
                    "COLLECT")
      ->onClick.AddPersistentListener([ref] {
        if (DailyChallengeComplete* c = ref.get()) c->CollectKeys2();
      });
  dialog.root->SetActive(false);
  if (game) game->keyWinDialog = dialog.root;
  return complete;
}

}  // namespace game
