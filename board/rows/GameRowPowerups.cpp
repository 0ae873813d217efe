// The row's side of the power-ups and boosts: the fan, the Revaved's question, the
// triple-letter boost and the end of a hammered lock.
#include "board/BoardLog.h"
#include "board/BoardServices.h"
#include "board/cards/CardGui.h"
#include "board/cards/RulesRandom.h"
#include "board/rows/GameRow.h"
#include "board/rows/LetterBox.h"
#include "board/rows/SmashWord.h"
#include "board/turn/ScoreManager.h"
#include "board/turn/UndoManager.h"
#include "board/words/WordDefinitionHelper.h"
#include "board/words/WordManager.h"
#include "engine/tweening/Tweens.h"

namespace game {

namespace {

// Strips spaces at the ends only: "  CAT " becomes "CAT", while "C T" keeps its gap so callers can
// detect it. A text of blanks gives an empty string.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

// Offers the row's present word and a dictionary test to ChooseSmashWord, along with the rules'
// random source. Without a word manager there is no word; without word lists the test rejects
// every candidate.
std::optional<std::string> GameRow::PickSmashWord() const {
  const WordManager* words = WordManager::instance.get();
  if (!words) return std::nullopt;
  const WordDefinitionHelper* lists = words->wordDefinitionHelper.get();
  return ChooseSmashWord(
      words->smashWordList, GetWord(),
      [lists](const std::string& word) { return lists && lists->CheckIfWordExist(word); }, RulesRandom());
}

// False means that nothing was started and the callback will not run, so the caller has to carry
// on by itself. True means only that the animation has begun.
bool GameRow::SmashRow(std::function<void()> callback) {
  const std::optional<std::string> word = PickSmashWord();
  if (!word) {
    BoardLogWarning("GameRow: no fan word can score in row " + std::to_string(rowNum) + "; the row stays");
    return false;
  }
  SmashRowWith(*word, std::move(callback));
  return true;
}

// The flying copies must be showing before the animation moves them. The coroutine gets its own
// copy of the word, since the caller's string may be gone by the time it is used.
void GameRow::SmashRowWith(const std::string& word, std::function<void()> callback) {
  ActivateFanCards(word);
  StartCoroutine(SmashAnimation(std::move(callback), word));
}

// Uses a fixed word and skips PickSmashWord, so there is no refusal case here.
void GameRow::SmashRowTutorial(std::function<void()> callback) { SmashRowWith("SET", std::move(callback)); }

// Swaps the resting cards for their flying copies, then draws the new word on the fan's cards.
// Letters beyond the available fan cards are not drawn.
void GameRow::ActivateFanCards(const std::string& word) {
  for (LetterBox* box : Boxes()) {
    if (box->GetCard()) box->ActivateFanCard();
  }
  for (std::size_t i = 0; i < word.size() && i < fanPowerUpCards.size(); ++i) {
    CardGui* gui = fanPowerUpCards[i].get();
    if (!gui) continue;
    const Card card(std::string(1, word[i]), 1, 1);
    gui->UpdateCardGui(&card, 0, true);
  }
}

// Runs the fan in stages: flight and growth, the card timeline, the rebuilt row, then the wait for
// its points. The flags fanGrown_ and fanTimelineDone_ are set by tween callbacks and carry it
// from stage to stage.
engine::Routine GameRow::SmashAnimation(std::function<void()> callback, std::string word) {
  smashing_ = true;
  // Left true by an earlier run, this would end the growth wait at once.
  fanGrown_ = false;
  engine::GameObject* fan = flyingFanObject.get();
  engine::GameObject* target = flyingFanTarget.get();
  // Without a fan or a target the flight is skipped and the timeline starts directly, so the row
  // is still rebuilt.
  if (fan && target) {
    if (engine::GameObject* wind = windObject.get())
      wind->transform().SetPosition(target->transform().position());
    const engine::Vector3 to = target->transform().position();
    // Flight time grows with distance: 600 units divided by the default 100 gives 6, and at 0.1
    // seconds each the fan travels for 0.6 seconds.
    const float distance = (to - fan->transform().position()).magnitude() / distancePerWorldUnit;
    engine::Ref<GameRow> self(this);
    engine::Ref<engine::GameObject> fanRef(fan);
    fan->SetActive(true);
    engine::Tweens::Move(fan, to, distance * 0.1f)
        .SetOnStart([] { BoardServices::PlayAudio("fanTravel", 0.8f); })
        .SetOnComplete([self, fanRef] {
          GameRow* row = self.get();
          engine::GameObject* f = fanRef.get();
          if (!row || !f) return;
          if (engine::GameObject* wind = row->windObject.get()) wind->SetActive(true);
          engine::Tweens::Scale(f, {1.8f, 1.8f, 0}, 0.4f).SetOnComplete([self, fanRef] {
            // The shrink begins 0.5 seconds after the growth and lasts 0.4, so it runs beside the
            // timeline. With the default 0.8-second timeline it is still going when
            // RebuildAfterSmash cancels it and restores the scale.
            if (engine::GameObject* grown = fanRef.get())
              engine::Tweens::Scale(grown, {0.2f, 0.2f, 0}, 0.4f).SetDelay(0.5f);
            if (GameRow* r = self.get()) r->fanGrown_ = true;
          });
        });
    co_await engine::WaitUntil{[this] { return fanGrown_; }};
  }
  PlayFanTimeline();
  co_await engine::WaitUntil{[this] { return fanTimelineDone_; }};
  RebuildAfterSmash(word);
  // The fan's word counts from now: the turn waits for its points as a hammer's does.
  IGameManager& game = BoardServices::Game();
  ScoreManager* score = ScoreManager::instance.get();
  if (hasValidWord && score) {
    score->scoreIsTickingUp = true;
  } else {
    // Nothing scored, so no popup will end the fan's wait.
    BoardLogWarning("GameRow: the fan's word \"" + word + "\" did not score");
    // Clears the flag that the next wait watches; otherwise the coroutine would hang with the row
    // still marked as smashing.
    game.SetSmashTriggered(false);
  }
  while (BoardServices::Game().SmashTriggered()) co_await engine::NextFrame{};
  while (ScoreManager::instance && ScoreManager::instance->scoreIsTickingUp) co_await engine::NextFrame{};
  // The fan cannot be undone: what registered while its points were counted goes too, so an
  // undo never takes back half of it.
  if (UndoManager* undo = UndoManager::instance.get()) undo->ClearUndoList();
  // Cleared before the callback, so code run from there already sees the row as free.
  smashing_ = false;
  if (callback) callback();
}

// Splits the timeline into two halves: with 0.8 seconds the old cards leave from 0 to 0.4 and the
// new ones land from 0.4 to 0.8. The closing call at the full length releases SmashAnimation.
void GameRow::PlayFanTimeline() {
  fanTimelineDone_ = false;
  const float half = fanTimelineSeconds * 0.5f;
  // The old cards blow off to the side, spinning; the new word's cards fly in after them.
  for (LetterBox* box : Boxes()) {
    CardGui* old = box->fanCardGui.get();
    // Only copies switched on by ActivateFanCard are blown away; empty boxes have nothing to move.
    if (!old || !old->gameObject()->activeSelf()) continue;
    engine::GameObject* card = old->gameObject();
    engine::Tweens::Move(card, card->transform().position() + engine::Vector3{900, 260, 0}, half)
        .SetEase(engine::Ease::InQuad);
    engine::Tweens::RotateAroundZ(card, -200, half);
  }
  for (std::size_t i = 0; i < fanPowerUpCards.size() && i < 3; ++i) {
    CardGui* gui = fanPowerUpCards[i].get();
    LetterBox* box = GetLetterBox(static_cast<int>(i));
    if (!gui || !box) continue;
    gui->gameObject()->SetActive(true);
    engine::Tweens::Move(gui->gameObject(), box->CardPosition(), half)
        .SetDelay(half)
        .SetEase(engine::Ease::OutBack);
  }
  engine::Ref<GameRow> self(this);
  engine::Tweens::DelayedCall(gameObject(), fanTimelineSeconds, [self] {
    if (GameRow* row = self.get()) row->fanTimelineDone_ = true;
  });
}

// Makes the board match what the animation showed. The order matters: clear the boxes, fill them,
// put the flying copies away, show the resting cards, and only then score.
void GameRow::RebuildAfterSmash(const std::string& word) {
  const std::vector<LetterBox*> boxes = Boxes();
  for (LetterBox* box : boxes) {
    // Cards and locks go from each box before anything is placed, because PlaceStartingCard
    // refuses a locked box as a Zodezaz candidate.
    box->RemoveCard();
    box->RemoveLock();
  }
  for (std::size_t i = 0; i < 3 && i < boxes.size() && i < word.size(); ++i)
    boxes[i]->PlaceStartingCard(Card(std::string(1, word[i]), 1, 1), true);
  for (LetterBox* box : boxes) {
    if (!box->GetCard()) box->PlaceStartingCard(std::nullopt, true);
  }
  for (LetterBox* box : boxes) box->ResetFlyingCard();
  for (const engine::Ref<CardGui>& ref : fanPowerUpCards) {
    CardGui* gui = ref.get();
    if (!gui) continue;
    // Tweens are stopped before the position is reset, or a running one would pull the card away
    // again.
    engine::Tweens::CancelAll(gui->gameObject());
    gui->TurnOffCard();
    gui->transform().SetLocalPosition({0, 0, 0});
    gui->gameObject()->SetActive(false);
  }
  // ActivateFanCard had switched the resting cards off; those under the new word have to be
  // switched on again.
  for (std::size_t i = 0; i < 3 && i < boxes.size(); ++i) boxes[i]->TurnOnCard();
  // No last box and no advance: the fan's word leads to a win check once its points are counted
  // instead of dealing a card.
  CheckForScore(nullptr, false);
  if (UndoManager* undo = UndoManager::instance.get()) undo->ClearUndoList();
  if (engine::GameObject* fan = flyingFanObject.get()) {
    engine::Tweens::CancelAll(fan);
    fan->transform().SetLocalPosition({0, 0, 0});
    fan->transform().SetLocalScale({1, 1, 1});
    fan->SetActive(false);
  }
  if (engine::GameObject* wind = windObject.get()) wind->SetActive(false);
}

// Tries the face-up card in the chosen box without touching the board. Success gets the word it
// would make; a locked box, a bad index or an unsuitable word goes to failure.
void GameRow::CheckForHelpingHand(int boxIndex, const std::function<void(const std::string&)>& success,
                                  const std::function<void()>& failure) {
  const Card* active = BoardServices::Game().GetActiveCard();
  if (!active) return;
  const LetterBox* box = GetLetterBox(boxIndex);
  if (box && box->GetLockCount() < 1) {
    std::vector<std::string> entries;
    std::string reading;
    for (int i = 0; i < GetBoxCount(); ++i) {
      entries.push_back(GetLetterFromCard(i));
      reading += entries.back();
    }
    reading = Trimmed(reading);
    // The index is known to be valid here, because GetLetterBox returned a box for it.
    entries[static_cast<std::size_t>(boxIndex)] = active->CardLetters();
    int filled = 0;
    std::string joined;
    for (const std::string& entry : entries) {
      filled += entry != " " ? 1 : 0;
      joined += entry;
    }
    const std::string candidate = Trimmed(joined);
    const WordManager* words = WordManager::instance.get();
    // At least three filled boxes and three letters, no inner gap, a listed word, different from
    // the present one and not banned. With C, A and a blank, a T in box 2 gives "CAT" and passes;
    // C, blank, T with the card going into box 0 keeps its gap and fails.
    if (filled > 2 && candidate.size() > 2 && candidate.find(' ') == std::string::npos &&
        WordExists(candidate) && candidate != reading && !(words && words->ContainsBanWord(candidate))) {
      if (success) success(candidate);
      return;
    }
  }
  if (failure) failure();
}

void GameRow::ApplySpaceBoost() {
  std::vector<int> letters, wordMultipliers;
  for (LetterBox* box : Boxes()) {
    letters.push_back(box->GetLetterMultiplier());
    wordMultipliers.push_back(box->GetWordMultiplier());
  }
  // Both multipliers of each box are handed over because a box with either kind already set is not
  // eligible.
  const std::vector<int> candidates = SpaceBoostCandidates(letters, wordMultipliers);
  if (candidates.empty()) {
    BoardLog("GameRow: no box of row " + std::to_string(rowNum) + " can take the triple-letter boost");
    return;
  }
  const int pick =
      candidates[static_cast<std::size_t>(RulesRandom().Range(0, static_cast<int>(candidates.size())))];
  // Setting the letter multiplier also returns the word multiplier to 1 and shows the "3x L"
  // label.
  if (LetterBox* box = GetLetterBox(pick)) box->SetLetterMultiplier(3);
}

void GameRow::EndHammerTurn() {
  // Uses the same ending as a scored hammer blow; clearing the flag on the next line is what lets
  // the coroutine proceed.
  StartCoroutine(WaitToEndIfHammered());
  BoardServices::Game().SetHammerTriggered(false);
}

}  // namespace game
