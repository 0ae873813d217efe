/*
 * Builds a playable board in code and stands in for the game manager around it. Start loads a
 * scene whose builder creates and wires the components, then fills deck, goals and rows from the
 * level and turns up the first card. From there the board calls back into this object, registered
 * with BoardServices, to fly cards, end rounds and fetch the next card. The results stay in public
 * fields, and Snapshot writes the board's state as text so that two moments can be compared.
 */
#include "BoardScene.h"

#include <algorithm>
#include <sstream>

#include "BoardFixtures.h"
#include "board/PopupCanvas.h"
#include "board/cards/CardDrag.h"
#include "board/cards/CardGui.h"
#include "board/cards/GameDeck.h"
#include "board/cards/SkipHelper.h"
#include "board/goals/GoalManager.h"
#include "board/rows/GameRow.h"
#include "board/rows/LetterBox.h"
#include "board/rows/LetterBoxLockHelper.h"
#include "board/rows/StreakHelper.h"
#include "board/turn/ScoreManager.h"
#include "board/turn/UndoManager.h"
#include "board/words/WordDefinitionHelper.h"
#include "board/words/WordManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace game::testing_support {

namespace {

// The dictionary is a function-local static, so the deleter does nothing; the default one would
// delete an object that was never allocated with new.
std::shared_ptr<const Dictionary> FixtureDictionaryShared() {
  static const std::shared_ptr<const Dictionary> shared(&FixtureDictionary(), [](const Dictionary*) {});
  return shared;
}

}  // namespace

// Row counts map to rows from the bottom index up: {3, 5} defines row 0 with 3 spaces and row 1
// with 5, and Start then disables rows 2 and 3.
Level OverrideLevel(std::vector<std::string> deckCards, std::vector<int> rowSpaces) {
  Level level;
  // The same number as BoardScene's default playerLevel.
  level.levelNumber = 25;
  level.deckOverride = std::move(deckCards);
  for (int spaces : rowSpaces) {
    RowDefinition row;
    row.spaceCount = spaces;
    level.rowDefinition.push_back(row);
  }
  return level;
}

// A null dictionary selects the shared fixture one. The game is registered here, before Start
// loads the scene, so components can already reach it while they are being created.
BoardScene::BoardScene(Level lvl, std::shared_ptr<const Dictionary> dictionary)
    : level(std::move(lvl)), dictionary_(dictionary ? std::move(dictionary) : FixtureDictionaryShared()) {
  BoardServices::SetGame(this);
}

// BoardServices outlives this object, so its pointers are cleared, including those a test may have
// set. The body runs before the members are destroyed, so the scene in app_ is torn down with no
// game registered.
BoardScene::~BoardScene() {
  BoardServices::SetGame(nullptr);
  BoardServices::SetTutorial(nullptr);
  BoardServices::SetRedeemAbility(nullptr);
}

// On the canvas, anchors, pivot and size are set before the position, so the position has the last
// word on where the object stands. The 100 by 100 size gives taps an area to hit.
engine::GameObject* BoardScene::MakeObject(const std::string& name, engine::GameObject* parent,
                                           engine::Vector3 position) {
  engine::GameObject* object = engine::CreateObject(name, parent ? &parent->transform() : nullptr);
  if (onCanvas_) {
    engine::Transform& t = object->transform();
    t.SetAnchors({0, 0}, {0, 0});
    t.SetPivot({0.5f, 0.5f});
    t.SetSizeDelta({100, 100});
  }
  object->transform().SetPosition(position);
  return object;
}

void BoardScene::Build() {
  if (onCanvas_) {
    canvas_ = engine::CreateObject("Canvas", nullptr);
    canvas_->AddComponent<engine::Canvas>();
  }
  // Board positions: units, or pixels on the canvas.
  const float unit = onCanvas_ ? 120.f : 1.f;
  const engine::Vector3 origin = onCanvas_ ? engine::Vector3{200, 1000, 0} : engine::Vector3{};
  // Turns board coordinates into scene positions. For box 3 of row 2, at(3, 2) is (560, 1240) on
  // the canvas, from 200 + 3 * 120 and 1000 + 2 * 120, and plain (3, 2) off it.
  auto at = [&](float x, float y) { return origin + engine::Vector3{x * unit, y * unit, 0}; };
  auto picture = [&](const std::string& name, engine::GameObject* parent, engine::Vector3 position) {
    return MakeObject(name, parent, position)->AddComponent<CardGui>();
  };
  engine::GameObject* board = engine::CreateObject("Board", nullptr);
  undo = board->AddComponent<UndoManager>();
  goals = board->AddComponent<GoalManager>();
  score = board->AddComponent<ScoreManager>();
  words = board->AddComponent<WordManager>();
  streak = board->AddComponent<StreakHelper>();
  notices = board->AddComponent<PopupCanvas>();
  auto* definitions = board->AddComponent<WordDefinitionHelper>();
  definitions->UseDictionary(dictionary_);
  words->wordDefinitionHelper = definitions;
  words->banList = FixtureBanList();
  // The JSON text itself, not a path.
  words->smashWordFile = R"(["SET","CAT","TAB"])";
  goals->streakHelper = streak;
  // The goal manager gets plain pointers into this object's members. They are declared before
  // app_, so they are destroyed after it.
  for (FakeGoalBox& box : goalBoxes) goals->goalBoxes.push_back(&box);
  goals->scoreGoalBox = &scoreGoalBox;
  for (std::size_t i = 0; i < 4; ++i) {
    goals->rowGoalBoxes[i] = &rowGoalBoxes[i];
    goals->rowGoalDots[i] = &rowDots[i];
  }

  // The face-up card sits where the floater rests (66 above the deck), near the rows.
  engine::GameObject* deckObject = MakeObject("Deck", canvas_, at(0, -3) - engine::Vector3{0, 66, 0});
  deck = deckObject->AddComponent<GameDeck>();
  skipHelper = deckObject->AddComponent<SkipHelper>();
  deck->skipHelper = skipHelper;
  deck->duplicateLetterCanvas = notices;
  // On the canvas this is y = 1000 - 3 * 120 = 640, with the deck object 66 lower at 574. The
  // floater starts at the same place.
  deck->activeCardGui = picture("ActiveCard", deckObject, at(0, -3));
  if (onCanvas_) deck->activeCardGui->gameObject()->AddComponent<engine::Image>();
  drag = deck->activeCardGui->gameObject()->AddComponent<CardDrag>();
  deck->floaterCardGui = picture("FloaterCard", deckObject, at(0, -3));
  deck->flipperCardGui = picture("FlipperCard", deckObject, at(1, -3));
  deck->ResetFloaterCard();
  deck->restingPos = at(0, -3.5f);
  // Deck and drag must be given the same scale: 120 on the canvas, 1 off it.
  deck->distancePerWorldUnit = unit;
  drag->SetTargets(deck->activeCardGui, deck->floaterCardGui);
  drag->deck = deck;
  drag->distancePerWorldUnit = unit;
  skipHelper->floaterGui = deck->floaterCardGui;
  skipHelper->flipperGui = deck->flipperCardGui;
  skipHelper->targetStartPos = at(0, -4);

  // Four rows of seven boxes are built whatever the level says; Start decides how many of them are
  // used.
  for (int r = 0; r < 4; ++r) {
    engine::GameObject* rowObject =
        MakeObject("Row" + std::to_string(r), canvas_, at(0, static_cast<float>(r)));
    auto* row = rowObject->AddComponent<GameRow>();
    row->rowNum = r;
    for (int i = 0; i < 7; ++i) {
      const engine::Vector3 place = at(static_cast<float>(i), static_cast<float>(r));
      engine::GameObject* boxObject = MakeObject("Box" + std::to_string(i), rowObject, place);
      if (onCanvas_) boxObject->AddComponent<engine::Image>();
      boxObject->AddComponent<LetterBoxLockHelper>();
      auto* box = boxObject->AddComponent<LetterBox>();
      box->cardGui = picture("Card", boxObject, place);
      box->fanCardGui = picture("FanCard", boxObject, place);
      // All 28 boxes are registered as drop targets, including those the level leaves inactive.
      drag->dropBoxes.push_back(box);
      row->letterBoxObjects.push_back(boxObject);
    }
    for (int d = 0; d < 5; ++d)
      row->directors.push_back(
          MakeObject("Director" + std::to_string(d), rowObject, at(0, static_cast<float>(r))));
    rows.push_back(row);
  }
}

// Returns before touching `deck` if the load fails, since Build is what sets the component
// pointers.
bool BoardScene::Start() {
  engine::SceneManager::RegisterScene("BoardTest", [this](engine::Scene&) { Build(); });
  if (!app_.LoadScene("BoardTest")) return false;
  // The level's board, in the order a level starts.
  deck->BuildInitialDeck();
  // Read after the deck is built; from then on AdjustDeckSize keeps the count.
  cardsRemaining = deck->GetDeckSizeRemaining();
  goals->SetupGoals();
  if (mode == GameModes::Daily) goals->HideGoals();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // A level may define fewer than four rows; the others are switched off.
    if (r < level.rowDefinition.size()) {
      rows[r]->SetUpActiveBoxes(level.rowDefinition[r]);
    } else {
      rows[r]->DisableRow();
    }
  }
  // Emptied before the first card is dealt, so nothing recorded during setup can be undone.
  undo->ClearUndoList();
  GetNextCard();
  app_.RunFrames(2);
  return true;
}

// The row must be 0 to 3 and Start must have succeeded, as the index is not checked here.
LetterBox* BoardScene::Box(int row, int index) const {
  return rows[static_cast<std::size_t>(row)]->GetLetterBox(index);
}

void BoardScene::Tap(LetterBox* box) {
  box->OnPointerDown();
  box->OnPointerUp();
}

// Does nothing without a face-up card. The undo list is emptied first, so a turn made before the
// skip cannot be taken back after it. The next card is asked for in SkipCard's callback, while the
// streak is broken without waiting for it.
void BoardScene::Skip() {
  if (!deck->GetActiveCard()) return;
  undo->ClearUndoList();
  deck->SkipCard([this] { deck->SetActiveCard([this] { outOfCards = true; }, false, false); });
  if (goals) goals->StreakBroken();
}

void BoardScene::Undo() { undo->ExecuteUndo(); }

const Card* BoardScene::GetActiveCard() const { return deck ? deck->GetActiveCard() : nullptr; }

// The win is tested first: with all goals met, no out-of-cards callback is passed, so this call
// cannot set outOfCards on a won game.
void BoardScene::GetNextCard() {
  if (goals && goals->isAllGoalsComplete()) {
    gameIsWon = true;
    deck->SetActiveCard(nullptr, true, false);
    return;
  }
  deck->SetActiveCard([this] { outOfCards = true; }, false, true);
}

// The round ends whether or not the goals are met. gameIsWon is only ever set here and in
// GetNextCard; an undo does not reset it.
void BoardScene::CheckForWin(bool) {
  if (goals && goals->isAllGoalsComplete()) gameIsWon = true;
  RoundEnded();
}

// Undos pass through here too, by way of AnimateCardFromPlace, so `rounds` counts them as well as
// ordinary turns.
void BoardScene::RoundEnded() {
  ++rounds;
  if (undo) undo->SetUndoBtnStatus();
}

void BoardScene::UndoTriggered() {
  // The locks of the undone turn come off.
  for (LetterBox* box : zodezazdBoxes) box->RemoveZodezazLock();
  zodezazdBoxes.clear();
}

void BoardScene::AnimateCardIntoPlace(LetterBox& box, std::function<void()> arrived) {
  deck->AnimateCardIntoPlace(box.CardPosition(), std::move(arrived));
}

// Counted when the rejection starts, so a test can read it without waiting for the card to fly
// back.
void BoardScene::AnimateCardRejected(LetterBox& box, LetterBoxStatus status) {
  ++rejections;
  deck->AnimateCardIntoPlaceRejected(box.CardPosition(), status, nullptr);
}

// The undo lasts until the card is home. The undoing flag is lowered before RoundEnded so that the
// undo button is refreshed with the flag already down.
void BoardScene::AnimateCardFromPlace(LetterBox& box, const Card& card) {
  deck->AnimateCardToHome(box.CardPosition(), card, {1, 1, 1, 1}, [this] {
    undo->ToggleIsUndoing(false);
    RoundEnded();
  });
}

// The target is cleared before the box acts on it, so CheckDragTarget is already false during the
// drop and a target set meanwhile is not wiped. The click blocker is released even when there was
// no target.
void BoardScene::ExecuteDragTarget() {
  LetterBox* target = dragTarget;
  dragTarget = nullptr;
  if (target) target->OnDragTarget();
  clickBlocker = false;
}

// Adding a box again changes nothing, so the list holds it once.
void BoardScene::AddValidZodezazBox(LetterBox* box) {
  if (std::find(validZodezazBoxes.begin(), validZodezazBoxes.end(), box) == validZodezazBoxes.end())
    validZodezazBoxes.push_back(box);
}

void BoardScene::RemoveValidZodezazBox(LetterBox* box) {
  validZodezazBoxes.erase(std::remove(validZodezazBoxes.begin(), validZodezazBoxes.end(), box),
                          validZodezazBoxes.end());
}

// Locks the first valid box in the given row, at most one per call, and moves it to the list that
// UndoTriggered unlocks. The callback runs even when no box matches.
void BoardScene::SetZodezazBox(std::function<void()> callback, int rowNum) {
  for (LetterBox* box : validZodezazBoxes) {
    if (box->GetGameRow() == rows[static_cast<std::size_t>(rowNum)]) {
      box->AddToLock(1);
      // This erases from the vector being looped over, so the break below is required. `box` is a
      // copy of the pointer and stays usable after the erase.
      RemoveValidZodezazBox(box);
      zodezazdBoxes.push_back(box);
      ++zodezazLocks;
      break;
    }
  }
  callback();
}

// Three empty boxes with one lock on the second print as "row0 [_ _#1 _ ]", followed by the word
// state. Rows the level does not define are left out.
std::string BoardScene::Snapshot() const {
  std::ostringstream out;
  for (std::size_t r = 0; r < level.rowDefinition.size() && r < rows.size(); ++r) {
    const GameRow* row = rows[r];
    out << "row" << r << " [";
    for (int i = 0; i < row->GetBoxCount(); ++i) {
      const LetterBox* box = row->GetLetterBox(i);
      out << (box->GetCard() ? box->GetCard()->ToString() : "_")
          << (box->GetLockCount() ? "#" + std::to_string(box->GetLockCount()) : "") << ' ';
    }
    out << "] valid=" << row->hasValidWord << " count=" << row->validWordCount << '\n';
  }
  out << "faceUp=" << (deck->GetActiveCard() ? deck->GetActiveCard()->ToString() : "none") << " deck=";
  // Cards are written in deck order, so a card put back in the wrong place changes the text.
  for (const Card& card : deck->deckOfCards) out << card.ToString() << ',';
  out << " stack=" << deck->cardCountTxt << " remaining=" << cardsRemaining << '\n';
  out << "score=" << score->currentScore << " hud=" << score->scoreText << '\n';
  out << "words=" << words->wordListText << " best=" << words->GetHighestScoredWord() << '\n';
  for (const auto& [kind, goal] : goals->levelGoals) {
    out << "goal " << GoalNameText(kind) << '=' << goal->GetGoalAmount()
        << (goal->GetGoalStatus() ? " met" : "") << '\n';
  }
  // With no row goal the whole line is missing, not printed as zero.
  if (const RowGoal* rowGoal = goals->GetRowGoal()) {
    out << "rowgoal total=" << rowGoal->GetTotalCompleted() << (rowGoal->GetIsCompleted() ? " met" : "")
        << '\n';
  }
  out << "streak=" << streak->streakCount << '\n';
  out << "results=" << results.GetLevelResultString() << " streakRun=" << results.currentStreak;
  for (const auto& [name, goal] : results.levelResultGoals) out << ' ' << name << ':' << goal.collectedAmount;
  out << '\n';
  return out.str();
}

}  // namespace game::testing_support
