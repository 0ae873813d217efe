/*
 * Turns a row of boxes into a word, decides what a placement or hammer blow did to it, and passes
 * points and counts on. SetUpActiveBoxes fixes which boxes take part; afterwards the row is read
 * afresh from the boxes at each check, and only hasValidWord and validWordCount remember the
 * previous state. CheckForScore and CheckForHammerScore both lead to ScoreValidWord when the cards
 * form a listed word. ChangeFullGoal receives differences, so validWordCount must match what this
 * row has already added. The coroutines pop the scored cards and end a hammer turn after the score
 * has settled.
 */
#include "board/rows/GameRow.h"

#include "board/BoardLog.h"
#include "board/BoardServices.h"
#include "board/cards/CardGui.h"
#include "board/goals/GoalManager.h"
#include "board/rows/LetterBox.h"
#include "board/rows/StreakHelper.h"
#include "board/rows/ZodezazLock.h"
#include "board/turn/ScoreManager.h"
#include "board/turn/UndoManager.h"
#include "board/words/WordDefinitionHelper.h"
#include "board/words/WordManager.h"

namespace game {

namespace {
const engine::Color kWhite{1, 1, 1, 1};
}

// Hides surplus boxes, then collects the active ones, then places the starting cards by position
// in that collected list. With 7 box objects and 5 spaces, objects 5 and 6 are hidden and
// letterBoxes ends up with 5 entries.
void GameRow::SetUpActiveBoxes(const RowDefinition& rowData) {
  int spaces = rowData.spaceCount;
  if (spaces > static_cast<int>(letterBoxObjects.size())) {
    BoardLogError("GameRow: a row of " + std::to_string(spaces) + " spaces on a row of " +
                  std::to_string(letterBoxObjects.size()) + " boxes; the boxes it has are used");
    spaces = static_cast<int>(letterBoxObjects.size());
  }
  for (int i = 0; i < static_cast<int>(letterBoxObjects.size()); ++i) {
    engine::GameObject* object = letterBoxObjects[static_cast<std::size_t>(i)].get();
    if (!object) continue;
    if (i >= spaces) object->SetActive(false);
    // Hidden boxes get their row too. A box keeps the first row it is given while that row exists.
    if (LetterBox* box = object->GetComponent<LetterBox>()) box->AssignGameRow(this);
  }
  // Has to follow the loop above: InitializeRow skips inactive objects, so running it earlier
  // would count boxes that are about to be hidden.
  InitializeRow();
  hasValidWord = rowData.startsAsValidWord;
  // Surplus starting entries are dropped when the list is longer than the row; a shorter list
  // leaves the remaining boxes empty.
  const std::size_t entries = std::min(rowData.startingCards.size(), letterBoxes.size());
  int presentEntries = 0;
  for (std::size_t i = 0; i < entries; ++i) {
    const std::optional<StartingCard>& entry = rowData.startingCards[i];
    if (!entry) continue;
    ++presentEntries;
    LetterBox* box = letterBoxes[i].get();
    if (!box) continue;
    Card card(entry->letter, 1, 1);
    // The modifier comes before placement because PlaceStartingCard stores the card and checks its
    // multipliers and the box's lock to decide whether the box is a Zodezaz candidate.
    if (!entry->modifier.empty()) SetupModifier(*entry, card, *box);
    box->PlaceStartingCard(card, false);
    box->UpdateStartGui();
    if (CardGui* fan = box->fanCardGui.get()) BoardServices::Game().AddToFlyInList(fan->gameObject());
  }
  // Empty boxes go through placement as well, which takes them off the candidate list that
  // enabling the box had put them on.
  for (LetterBox* box : Boxes()) {
    if (!box->GetCard()) box->PlaceStartingCard(std::nullopt, false);
  }
  SetCardColors();
  if (hasValidWord) {
    // Counts the cards that are there, not the entries of the list.
    validWordCount = presentEntries;
    // The starting word enters the full-board count here, so later changes to the word need only
    // add or subtract the difference.
    ChangeFullGoal(validWordCount);
  }
}

// A lock belongs to the box, while a letter multiplier travels with the card. An unrecognised
// modifier leaves both as they were.
void GameRow::SetupModifier(const StartingCard& entry, Card& card, LetterBox& box) {
  if (entry.modifier == "lock") {
    box.SetupLock(entry.modifierRequirement);
  } else if (entry.modifier == "doubleLetter") {
    card.SetLetterMultiplier(2);
  } else if (entry.modifier == "tripleLetter") {
    card.SetLetterMultiplier(3);
  }
}

// Rebuilds letterBoxes from the boxes that are active now, keeping their order, and picks the
// timeline for that length.
void GameRow::InitializeRow() {
  letterBoxes.clear();
  for (const engine::Ref<engine::GameObject>& ref : letterBoxObjects) {
    engine::GameObject* object = ref.get();
    if (!object || !object->activeSelf()) continue;
    if (LetterBox* box = object->GetComponent<LetterBox>()) letterBoxes.emplace_back(box);
  }
  // Timelines are stored by row length starting at 3: three boxes use entry 0, five use entry 2.
  // Two boxes give -1, which selects no timeline.
  const int index = static_cast<int>(letterBoxes.size()) - 3;
  engine::GameObject* timeline = index >= 0 && index < static_cast<int>(directors.size())
                                     ? directors[static_cast<std::size_t>(index)].get()
                                     : nullptr;
  if (timeline) {
    director = timeline;
    timeline->SetActive(true);
  } else if (!directors.empty()) {
    BoardLogWarning("GameRow: no timeline for a row of " + std::to_string(letterBoxes.size()) + " boxes");
  }
}

void GameRow::DisableRow() {
  for (const engine::Ref<engine::GameObject>& object : letterBoxObjects) {
    if (object) object->SetActive(false);
  }
  if (gameObject()) gameObject()->SetActive(false);
}

// Drops destroyed boxes, so a position in this list can differ from the box's index in
// letterBoxes. Use GetLetterBox or Cards where the position matters.
std::vector<LetterBox*> GameRow::Boxes() const {
  std::vector<LetterBox*> boxes;
  boxes.reserve(letterBoxes.size());
  for (const engine::Ref<LetterBox>& box : letterBoxes) {
    if (LetterBox* live = box.get()) boxes.push_back(live);
  }
  return boxes;
}

std::vector<const Card*> GameRow::Cards() const {
  // A box that is gone reads as a blank, so the positions of the others stay.
  std::vector<const Card*> cards;
  cards.reserve(letterBoxes.size());
  for (const engine::Ref<LetterBox>& ref : letterBoxes) {
    const LetterBox* box = ref.get();
    cards.push_back(box ? box->GetCard() : nullptr);
  }
  return cards;
}

// Runs parallel to Cards, entry for entry, since ScoreWord receives both; a missing box
// contributes the neutral 1.
std::vector<int> GameRow::BoxLetterMultipliers() const {
  std::vector<int> multipliers;
  multipliers.reserve(letterBoxes.size());
  for (const engine::Ref<LetterBox>& ref : letterBoxes) {
    const LetterBox* box = ref.get();
    multipliers.push_back(box ? box->GetLetterMultiplier() : 1);
  }
  return multipliers;
}

RowReading GameRow::Read() const { return ReadRow(Cards()); }

// A bad index, a missing box and an empty box all give a single space, which CheckForHelpingHand
// relies on to recognise blanks.
std::string GameRow::GetLetterFromCard(int index) const {
  const LetterBox* box = GetLetterBox(index);
  return box && box->GetCard() ? box->GetCard()->CardLetters() : " ";
}

std::string GameRow::GetWord() const { return Read().trimmed; }

LetterBox* GameRow::GetLetterBox(int boxNum) const {
  if (boxNum < 0 || boxNum >= static_cast<int>(letterBoxes.size())) return nullptr;
  return letterBoxes[static_cast<std::size_t>(boxNum)].get();
}

void GameRow::UpdateZodezazTargets() {
  for (LetterBox* box : Boxes()) {
    if (box->GetCard()) {
      box->CheckIfValidForZodezaz();
    } else {
      BoardServices::Game().RemoveValidZodezazBox(box);
    }
  }
}

void GameRow::SetCardColors() {
  for (LetterBox* box : Boxes()) box->UpdateCardColor(hasValidWord ? cardTintColor : kWhite);
}

void GameRow::FadeCardColors() {
  for (LetterBox* box : Boxes()) box->FadeCardColor(hasValidWord ? cardTintColor : kWhite);
}

// Missing word lists count as "no such word", so a row then never scores but the turn still goes
// on.
bool GameRow::WordExists(const std::string& word) const {
  const WordManager* words = WordManager::instance.get();
  if (!words || !words->wordDefinitionHelper) {
    BoardLogError("GameRow: no word lists to test \"" + word + "\" against");
    return false;
  }
  return words->wordDefinitionHelper->CheckIfWordExist(word);
}

void GameRow::StreakBroken() {
  if (GoalManager* goals = GoalManager::instance.get()) goals->StreakBroken();
}

// The amount is a signed change to the count, not a new total.
void GameRow::ChangeFullGoal(int amount) {
  if (GoalManager* goals = GoalManager::instance.get()) goals->ApplyValueToNumberGoals(FULL, amount);
}

// Sorts the row into three cases: fewer than 3 cards, a gap or unlisted word, and a listed word.
// The first two break the streak and report a turn of 0 points; the third leaves early because
// ScoreValidWord reports its own points.
void GameRow::CheckForScore(LetterBox* lastLetterBox, bool advance) {
  IGameManager& game = BoardServices::Game();
  const RowReading reading = Read();
  if (reading.cardCount < 3) {
    CheckLetterBox();
    StreakBroken();
    game.GetNextCard();
    game.ClearZodezazdList();
  } else if (reading.HasGap() || !WordExists(reading.trimmed)) {
    StreakBroken();
    if (hasValidWord) {
      // The row had a word and this card broke it. ProcessZodezaz deals the next card itself, at
      // once or after the lock is placed, so dealing here too would deal twice. lastLetterBox
      // stays set, which keeps the box just filled from being rechecked as a candidate.
      if (lastLetterBox) ProcessZodezaz(lastLetterBox);
    } else {
      CheckLetterBox();
      if (advance) {
        game.GetNextCard();
        game.ClearZodezazdList();
      }
    }
  } else {
    ScoreValidWord(reading, advance, false);
    return;
  }
  CheckTutorialAdvancement();
  game.UpdateTurnData(0);
}

// Shared by placements, the fan and the hammer. With fromHammer the last-box release, banned-word
// test, undo registration, power shimmer and WordCreated call are left out, and the turn ends
// through WaitToEndIfHammered instead of the next deal.
void GameRow::ScoreValidWord(const RowReading& reading, bool advance, bool fromHammer) {
  IGameManager& game = BoardServices::Game();
  ScoreManager* score = ScoreManager::instance.get();
  WordManager* words = WordManager::instance.get();
  if (!fromHammer) {
    CheckLetterBox();
    if (score) score->isBannedWord = words && words->ContainsBanWord(reading.trimmed);
  }
  if (hasValidWord) {
    // Only the difference is sent on: a word growing from 4 cards to 5 adds 1, one shrinking from
    // 5 to 3 gives -2, and a swapped letter gives 0.
    const int change = reading.cardCount - validWordCount;
    validWordCount = reading.cardCount;
    ChangeFullGoal(change);
  } else {
    validWordCount = reading.cardCount;
    ChangeFullGoal(validWordCount);
    hasValidWord = true;
    SetCardColors();
    bool locked = false;
    // Locks have to be looked at before CheckForLocks runs below, because that call counts them
    // down. A row with a lock is not registered for undo here.
    for (const LetterBox* box : Boxes()) locked = locked || box->GetLockCount() > 0;
    if (!locked && !fromHammer) UndoManager::Register(this);
  }
  UpdateWordCountGoals(reading.cardCount);
  const WordScore points = ScoreWord(Cards(), BoxLetterMultipliers(), game.ScoreBonusOn());
  const engine::Vector3 position = CalculateScorePopupLocation();
  if (score) score->scoringCards = static_cast<int>(reading.scoringBoxes.size());
  game.UpdateTurnData(points.total);
  if (score) {
    // Chooses what follows the score animation: the next card for a normal placement, a win check
    // for a hammer or a fan. The callbacks hold no pointer to the row and look up the game when
    // they run.
    if (fromHammer || !advance) {
      score->animCompleteCallback = [] { BoardServices::Game().CheckForWin(false); };
    } else {
      score->animCompleteCallback = [] { BoardServices::Game().GetNextCard(); };
    }
    // The old total is kept before the points are added: with 40 on the board and a 12-point word,
    // previousScore is 40 and currentScore 52.
    score->previousScore = score->currentScore;
    score->currentScore += points.total;
    score->wordScore = points.total;
    score->CreatePopup(points.total, position, points.base, points.bonus);
    // Raised by hand so that WaitToEndIfHammered, started further down, holds the round open until
    // the count-up clears it.
    if (fromHammer) score->scoreIsTickingUp = true;
  } else if (!fromHammer) {
    // Without a score keeper nothing would carry the turn on.
    BoardLogError("GameRow: no score keeper; the word's points are not counted");
    if (advance) {
      game.GetNextCard();
    } else {
      game.CheckForWin(false);
    }
  }
  if (!fromHammer) game.CheckPowerShimmer();
  StartCoroutine(AnimateLetterBoxCard(reading.scoringBoxes));
  if (words) words->AddNewWordToList(reading.trimmed, points.total);
  game.ClearZodezazdList();
  if (fromHammer) {
    StartCoroutine(WaitToEndIfHammered());
    // Clearing this flag releases the first wait in WaitToEndIfHammered; the second still waits
    // for the score.
    game.SetHammerTriggered(false);
  }
  CheckForLocks();
  if (!fromHammer) game.WordCreated(reading.trimmed);
}

void GameRow::UpdateWordCountGoals(int wordLength) {
  GoalManager* goals = GoalManager::instance.get();
  if (goals) goals->RemoveGoalsUpdatedOnWordMade();
  if (wordLength >= 3 && wordLength <= 6) {
    // Needs the goals for 3 to 6 letters to be consecutive in GoalNames: a length of 5 gives WORD3
    // + 2. Longer words skip this block and count only towards the general word goals.
    const GoalNames kind = static_cast<GoalNames>(WORD3 + (wordLength - 3));
    if (goals) goals->UpdateAndApplyValueToAllGoals(kind, 1, -1);
    BoardServices::UpdateMissionProgress(kind, 1);
  }
  if (goals) goals->UpdateAndApplyValueToAllGoals(ROWWORDS, 0, rowNum);
  if (goals) goals->UpdateAndApplyValueToAllGoals(WORDS, 1, -1);
  if (goals) goals->StreakIncreased();
  BoardServices::UpdateMissionProgress(WORDS, 1);
  if (goals) goals->MarkWordGoalsUpdated();
}

// Decides what a broken word costs. ZodezazOutcomeFor picks the outcome from the level, the mode
// and whether a box was given; each outcome clears the word and its tint, but only Lock delays the
// rest of the turn.
void GameRow::ProcessZodezaz(LetterBox* lastLetterBox) {
  IGameManager& game = BoardServices::Game();
  const Level* level = game.CurrentLevelData();
  ZodezazLevel where;
  if (level) where.levelNumber = level->levelNumber;
  where.playerLevel = game.PlayerCurrentLevel();
  where.daily = game.Mode() == GameModes::Daily;
  where.testLevel = game.IsTestLevel();
  where.tutorialRunning = BoardServices::Tutorial() != nullptr;
  const ZodezazOutcome outcome = ZodezazOutcomeFor(where, lastLetterBox != nullptr);
  if (outcome == ZodezazOutcome::LoseWord) {
    hasValidWord = false;
    SetCardColors();
    ValidWordExist();
    return;
  }
  if (ScoreManager* score = ScoreManager::instance.get()) score->wordScore = 0;
  hasValidWord = false;
  SetCardColors();
  if (outcome != ZodezazOutcome::Lock) {
    ValidWordExist();
    return;
  }
  // The row's count, streak and next card wait for this callback. Until then validWordCount keeps
  // the old word's size, which ValidWordExist still has to subtract. The reference guards against
  // the row being destroyed meanwhile.
  engine::Ref<GameRow> self(this);
  game.SetZodezazBox(
      [self] {
        if (GameRow* row = self.get()) row->ValidWordExist();
      },
      rowNum);
}

// The row's word is gone: its full-board count and the streak are taken back, and the turn deals on.
void GameRow::ValidWordExist() {
  // Must come before validWordCount is zeroed, or nothing would be subtracted.
  ChangeFullGoal(-validWordCount);
  StreakBroken();
  validWordCount = 0;
  UndoManager::Register(this);
  BoardServices::Game().GetNextCard();
}

engine::Vector3 GameRow::CalculateScorePopupLocation() const {
  const LetterBox* first = nullptr;
  const LetterBox* last = nullptr;
  for (const LetterBox* box : Boxes()) {
    if (!box->GetCard()) continue;
    if (!first) first = box;
    last = box;
  }
  if (!first) return {};
  const engine::Vector3 a = first->CardPosition();
  const engine::Vector3 b = last->CardPosition();
  // Midpoint between the first and last card, ignoring empty boxes: cards at x -200 and 100 put
  // the popup at -50. A single card gives its own position.
  return a + (b - a) * 0.5f;
}

// Takes the indices by value because the coroutine outlives the reading they came from. Four cards
// pop at 0, 0.15, 0.3 and 0.45 seconds, and only the final index is flagged as last, which lets
// LetterBox finish the scoring.
engine::Routine GameRow::AnimateLetterBoxCard(std::vector<int> scoringBoxes) {
  for (std::size_t i = 0; i < scoringBoxes.size(); ++i) {
    if (LetterBox* box = GetLetterBox(scoringBoxes[i])) box->AnimateCardPopup(i + 1 == scoringBoxes.size());
    co_await engine::WaitForSeconds{0.15f};
  }
}

void GameRow::CheckLetterBox() {
  // Releasing the last box also rechecks it as a Zodezaz candidate, so the box just filled can
  // rejoin the list.
  if (LetterBox::lastLetterBox) LetterBox::UpdateLastLetterBox(nullptr);
}

void GameRow::CheckTutorialAdvancement() {
  ITutorialHost* tutorial = BoardServices::Tutorial();
  if (tutorial && BoardServices::Game().PlayerCurrentLevel() > 3) {
    tutorial->AllowAdvanceStep();
    tutorial->AdvanceStepPause(TutorialAdvanceEvent::CheckAdvancement);
  }
}

void GameRow::CheckForLocks() {
  for (LetterBox* box : Boxes()) box->CheckLock();
}

void GameRow::CheckForHammerScore() {
  const RowReading reading = Read();
  IGameManager& game = BoardServices::Game();
  if (reading.cardCount < 3 || reading.HasGap() || !WordExists(reading.trimmed)) {
    // Takes the old word out of the full-board count while its size is still known. A row that had
    // no word has 0 here, so nothing changes.
    ChangeFullGoal(-validWordCount);
    validWordCount = 0;
    hasValidWord = false;
    SetCardColors();
    StartCoroutine(WaitToEndIfHammered());
    game.SetHammerTriggered(false);
    return;
  }
  ScoreValidWord(reading, false, true);
}

// Waits first for the hammer flag to drop, then for any score count-up. The undo list is emptied
// before the round ends, so a hammer turn cannot be taken back.
engine::Routine GameRow::WaitToEndIfHammered() {
  while (BoardServices::Game().HammerTriggered()) co_await engine::NextFrame{};
  while (ScoreManager::instance && ScoreManager::instance->scoreIsTickingUp) co_await engine::NextFrame{};
  if (UndoManager* undo = UndoManager::instance.get()) undo->ClearUndoList();
  BoardServices::Game().RoundEnded();
}

void GameRow::sendValidWordEvent(const std::string& rowWord) {
  BoardServices::LogEvent("validWordMade", {{"word", rowWord}}, true);
}

void GameRow::AfterWaitUndo() {
  const RowReading reading = Read();
  const WordManager* words = WordManager::instance.get();
  hasValidWord = reading.cardCount >= 3 && !reading.HasGap() && words && words->wordDefinitionHelper &&
                 words->wordDefinitionHelper->CheckIfWordExist(reading.trimmed);
  // A row without a word holds no cards in the full-board count.
  validWordCount = hasValidWord ? reading.cardCount : 0;
  // The tint is chosen when the delay runs out, from hasValidWord at that moment, so a change
  // within the 0.6 seconds is respected.
  Invoke([this] { SetCardColors(); }, 0.6f);
}

}  // namespace game
