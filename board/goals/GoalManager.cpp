/*
 * Builds a level's goals from its win conditions, feeds them the values that words earn, and
 * answers whether all are met. SetupGoals comes before the updates: it puts counted goals in
 * levelGoals, their creation order in goalOrder and the row goal apart in boardRowGoal, while
 * currentIndex hands out the boxes. Applied values also list boxes in goalBoxesToUpdateOnWordMade;
 * HandleIsAllGoalsMarkedForUpdate judges that list, and RemoveGoalsUpdatedOnWordMade empties it.
 */
#include "board/goals/GoalManager.h"

#include <algorithm>

#include "board/BoardLog.h"
#include "board/BoardServices.h"
#include "board/Level.h"
#include "board/goals/LevelGoals.h"
#include "board/rows/StreakHelper.h"
#include "board/turn/LevelResults.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/StaticState.h"

namespace game {

engine::Ref<GoalManager> GoalManager::instance;

namespace {
constexpr int kDailyScoreGoal = LevelGoals::kDailyScoreGoal;
}

// Has to run before SetupGoals, since GetHeader gives an empty text for a kind missing from this
// table.
void GoalManager::Awake() {
  instance = this;
  goalHeaders = {{SCORE, "GOAL:"},    {WORD3, "3-CARD:"},   {WORD4, "4-CARD:"},
                 {WORD5, "5-CARD:"},  {WORD6, "6-CARD:"},   {WORDS, "WORDS:"},
                 {STREAK, "STREAK:"}, {ROWWORDS, "STARS:"}, {FULL, "VORNA:"}};
}

void GoalManager::OnDestroy() {
  // When another live manager has already taken the instance, the old one's end must not clear it.
  if (instance.get() == this || !instance) instance.reset();
}

LevelResults* GoalManager::Results() const { return BoardServices::Game().Results(); }

// An index out of range gives null, so callers can ask for a box past the last one and test the
// result.
IGoalBox* GoalManager::GoalBoxAt(int index) const {
  if (index < 0 || index >= static_cast<int>(goalBoxes.size())) return nullptr;
  return goalBoxes[static_cast<std::size_t>(index)].get();
}

std::string GoalManager::GetHeader(GoalNames goalName) const {
  auto it = goalHeaders.find(goalName);
  return it == goalHeaders.end() ? std::string() : it->second;
}

void GoalManager::SetGoalDescriptions(const std::string& jsonText) {
  // Cleared before parsing, so a bad text leaves no descriptions rather than the previous ones.
  goalDescriptions.clear();
  const std::optional<engine::Json> json = engine::ParseJson(jsonText);
  if (!json || !json->is_object()) {
    BoardLogWarning("GoalManager: the goal descriptions are not a JSON object");
    return;
  }
  for (GoalNames kind : {SCORE, WORD3, WORD4, WORD5, WORD6, WORDS, STREAK, ROWWORDS, FULL}) {
    auto it = json->find(GoalNameText(kind));
    if (it != json->end() && it->is_string()) goalDescriptions[kind] = it->get<std::string>();
  }
}

void GoalManager::SetupGoals() {
  const Level* level = BoardServices::Game().CurrentLevelData();
  if (!level) {
    BoardLogError("GoalManager: no level to set goals up for");
    return;
  }
  // The order of these calls decides which box each goal gets. If currentIndex starts at 0, a
  // level with score, 4-card and streak goals puts WORD4 in box 0 and STREAK in box 1; the score
  // has a box of its own and uses no index.
  AddNumberGoal(SCORE, GetHeader(SCORE), level->winCondition_score);
  AddNumberGoal(WORD3, GetHeader(WORD3), level->winCondition_3CardWordsCount);
  AddNumberGoal(WORD4, GetHeader(WORD4), level->winCondition_4CardWordsCount);
  AddNumberGoal(WORD5, GetHeader(WORD5), level->winCondition_5CardWordsCount);
  AddNumberGoal(WORD6, GetHeader(WORD6), level->winCondition_6CardWordsCount);
  AddNumberGoal(STREAK, GetHeader(STREAK), level->winCondition_streakCount);
  AddNumberGoal(WORDS, GetHeader(WORDS), level->winCondition_wordCount);
  if (level->winCondition_vorna) {
    AddNumberGoal(FULL, "VORNA:", LevelGoals::BoardBoxes(*level));
  }
  LevelResults* results = Results();
  // Capped because the target and box arrays below hold exactly kBoardRows entries.
  const int rows = std::min(static_cast<int>(level->rowDefinition.size()), RowGoal::kBoardRows);
  if (level->winCondition_wordsInRows) {
    std::array<int, RowGoal::kBoardRows> targets{};
    int required = 0;
    // Row targets of 1, 0 and 2 make required 3; the second row's box is then hidden below because
    // its target is 0.
    for (int i = 0; i < rows; ++i) {
      targets[static_cast<std::size_t>(i)] =
          level->rowDefinition[static_cast<std::size_t>(i)].winCondition_wordsInRowCount;
      required += targets[static_cast<std::size_t>(i)];
    }
    if (results) results->AddGoal("ROWWORDS", required, 0);
    IGoalBox* top = GoalBoxAt(currentIndex);
    std::array<IGoalBox*, RowGoal::kBoardRows> rowBoxes{};
    std::array<IRowGoalDots*, RowGoal::kBoardRows> dots{};
    for (std::size_t j = 0; j < rowBoxes.size(); ++j) {
      rowBoxes[j] = rowGoalBoxes[j].get();
      dots[j] = rowGoalDots[j].get();
    }
    boardRowGoal = std::make_unique<RowGoal>(rows, targets, rowBoxes, dots, top, "STARS:", this);
    if (top) {
      top->SetLeftToRightOrder(currentIndex);
      top->MarkOnUpdate();
    }
    ++currentIndex;
    // Runs over every board row, not just the level's, so that boxes of rows the level lacks are
    // hidden too.
    for (int j = 0; j < RowGoal::kBoardRows; ++j) {
      if (IGoalBox* box = rowGoalBoxes[static_cast<std::size_t>(j)].get())
        box->SetParentShown(j < rows && targets[static_cast<std::size_t>(j)] != 0);
    }
  } else if (results) {
    // The pair -1, -1 records a goal this level does not have, as AddNumberGoal does for the
    // counted kinds.
    results->AddGoal("ROWWORDS", -1, -1);
  }
  // Boxes from currentIndex on were not handed out to a goal.
  for (int i = currentIndex; i < static_cast<int>(goalBoxes.size()); ++i) {
    if (IGoalBox* box = GoalBoxAt(i)) box->SetShown(false);
  }
}

void GoalManager::AddNumberGoal(GoalNames goalName, const std::string& goalText, int target) {
  // The first goal of a kind stays; a repeated call changes neither it nor currentIndex.
  if (levelGoals.count(goalName)) return;
  LevelResults* results = Results();
  const bool daily = BoardServices::Game().Mode() == GameModes::Daily;
  // Tested before the target check, which would otherwise return without a goal when the level's
  // score target is 0.
  if (goalName == SCORE && daily) {
    // The daily challenge is played for 1500 points whatever the level says,
    // so a level without a score goal is never won on its first deal.
    levelGoals[SCORE] = std::make_unique<NumberGoal>(kDailyScoreGoal, goalText, scoreGoalBox.get(), nullptr,
                                                     false, true, this);
    goalOrder.push_back(SCORE);
    if (IGoalBox* box = scoreGoalBox.get()) box->SetGoalName(SCORE);
    return;
  }
  // A target of 0 or less means the level lacks this goal: no goal is made and no box index is
  // used up.
  if (target <= 0) {
    if (goalName == SCORE) {
      if (IGoalBox* box = scoreGoalBox.get()) box->SetShown(false);
    } else if (results) {
      results->AddGoal(GoalNameText(goalName), -1, -1);
    }
    return;
  }
  if (goalName == SCORE) {
    if (results) results->requiredScore = std::to_string(target);
    levelGoals[SCORE] =
        std::make_unique<NumberGoal>(target, goalText, scoreGoalBox.get(), nullptr, false, true, this);
    goalOrder.push_back(SCORE);
    if (IGoalBox* box = scoreGoalBox.get()) box->SetGoalName(SCORE);
    return;
  }
  if (results) results->AddGoal(GoalNameText(goalName), target, 0);
  // Without a box the goal is still made and still has to be met; it just has nothing to show
  // itself on.
  IGoalBox* box = GoalBoxAt(currentIndex);
  if (!box) BoardLogWarning("GoalManager: no goal box left for " + GoalNameText(goalName));
  levelGoals[goalName] = std::make_unique<NumberGoal>(target, goalText, box, nullptr, false, false, this);
  goalOrder.push_back(goalName);
  if (box) {
    box->SetGoalName(goalName);
    box->SetLeftToRightOrder(currentIndex);
    box->MarkOnUpdate();
  }
  ++currentIndex;
}

void GoalManager::HideGoals() {
  boardRowGoal.reset();
  if (engine::GameObject* panel = goalPanel.get()) panel->SetActive(false);
  // The score goal survives. Taking the iterator that erase returns keeps the walk valid while
  // entries are removed.
  for (auto it = levelGoals.begin(); it != levelGoals.end();) {
    it = it->first == SCORE ? std::next(it) : levelGoals.erase(it);
  }
  goalOrder.erase(std::remove_if(goalOrder.begin(), goalOrder.end(), [](GoalNames g) { return g != SCORE; }),
                  goalOrder.end());
}

// With no goals at all this returns true, so a level needs at least one goal to be left
// unfinished.
bool GoalManager::isAllGoalsComplete() const {
  if (boardRowGoal && !boardRowGoal->GetIsCompleted()) return false;
  for (const auto& [kind, goal] : levelGoals) {
    if (!goal->GetGoalStatus()) return false;
  }
  return true;
}

// With score, WORD4 and row goals, leaving out the score gives 1 + 2 - 1 = 2.
int GoalManager::GetGoalBoxCount(bool countScore) const {
  return (boardRowGoal ? 1 : 0) + static_cast<int>(levelGoals.size()) - (countScore ? 0 : 1);
}

std::vector<std::string> GoalManager::GetRemainingGoalAmounts() const {
  std::vector<std::string> sentences;
  // Follows goalOrder so the sentences come in creation order. Counted goals with nothing
  // remaining are left out, while the row goal's sentence is added whatever its amount.
  for (GoalNames kind : goalOrder) {
    auto it = levelGoals.find(kind);
    if (it == levelGoals.end()) continue;
    const auto [text, amount] = it->second->GetRemainingAmount();
    if (amount >= 1) sentences.push_back(text);
  }
  if (boardRowGoal) sentences.push_back(boardRowGoal->GetRemainingAmount());
  return sentences;
}

int GoalManager::GetRemainingRowGoalAmount() const {
  return boardRowGoal ? boardRowGoal->GetRemaingAmountNumber() : 0;
}

std::string GoalManager::GetGoalsForCompletion(int x) const {
  const IGoalBox* box = GoalBoxAt(x);
  // A hidden box counts as no box.
  return box && box->IsShown() ? box->GoalSpriteAddress() : std::string();
}

float GoalManager::GetGoalMaxValue(int x) const {
  const IGoalBox* box = GoalBoxAt(x);
  return box && box->IsShown() ? box->GoalMaxValue() : 0.f;
}

// Counts the N-card goals the level has, met or not; ApplyValueToNumberGoals relies on this to pad
// its list.
int GoalManager::getNCardGoalCount() const {
  int count = 0;
  for (const auto& [kind, goal] : levelGoals) count += isNCardWordGoal(kind) ? 1 : 0;
  return count;
}

Goal* GoalManager::GetGoal(GoalNames goalName) const {
  auto it = levelGoals.find(goalName);
  return it == levelGoals.end() ? nullptr : it->second.get();
}

void GoalManager::DisplayGoalDescription(GoalNames name, const engine::Transform* goalBox) {
  IGoalDescriptionBox* description = goalDescription.get();
  if (!description) return;
  // The score has its own popup and needs no text, so it is handled before the lookup.
  if (name == SCORE) {
    description->DisplayScoreBox();
    return;
  }
  // A kind without a text has nothing to explain: no empty popup.
  auto it = goalDescriptions.find(name);
  if (it == goalDescriptions.end() || it->second.empty()) return;
  description->PopulateText(it->second);
  description->DisplayBox(goalBox ? goalBox->position() : engine::Vector3{});
}

void GoalManager::UpdateAndApplyValueToAllGoals(GoalNames goalTarget, int value, int targetRow) {
  // A row of -1 means the value goes to a counted goal. For other rows the value is not used: the
  // row goal gains one word.
  if (targetRow == -1) {
    ApplyValueToNumberGoals(goalTarget, value);
  } else {
    ApplyValueToRowGoal(targetRow);
  }
  if (goalTarget == SCORE) {
    // Checked after the value is applied, and true on every score update while the goal is met,
    // not just the one that meets it.
    if (Goal* score = GetGoal(SCORE); score && score->GetGoalStatus())
      BoardServices::Game().SetCardCountWhenScoreComplete();
  }
}

void GoalManager::ApplyValueToNumberGoals(GoalNames goalTarget, int value) {
  Goal* goal = GetGoal(goalTarget);
  // Both branches add exactly n entries, so the list can reach the box count whatever the word's
  // length. With score, WORD3 and WORD5 goals, n is 2 and GetGoalBoxCount(false) is 2: a WORD5
  // word adds its box and one empty entry, a WORD4 word two empty ones.
  if (isNCardWordGoal(goalTarget)) {
    const int n = getNCardGoalCount();
    if (goal) {
      goalBoxesToUpdateOnWordMade.emplace_back(goal->GetGoalStatus() ? nullptr : goal->GetGoalBox());
      for (int i = 1; i < n; ++i) goalBoxesToUpdateOnWordMade.emplace_back();
    } else {
      for (int i = 0; i < n; ++i) goalBoxesToUpdateOnWordMade.emplace_back();
    }
  } else if (value >= 0 && goalTarget != SCORE && goal) {
    // A goal already met adds an empty entry, which keeps the count right without waiting on its
    // box. The status is read before UpdateGoalValue, so the word that meets a goal still lists
    // that goal's box.
    AddGoalsUpdatedOnWordMade(goal->GetGoalStatus() ? nullptr : goal->GetGoalBox());
  }
  if (boardRowGoal) AddGoalsUpdatedOnWordMade(boardRowGoal->GetGoalBox());
  // Only now may a kind without a goal leave, since its entries above still count.
  if (!goal) return;
  if (goalTarget != SCORE) {
    if (LevelResults* results = Results()) results->UpdateGoal(GoalNameText(goalTarget), value);
  }
  goal->UpdateGoalValue(value);
  if (ITutorialHost* tutorial = BoardServices::Tutorial()) tutorial->UpdateGoal(goalTarget, value);
}

void GoalManager::ApplyValueToRowGoal(int targetRow) {
  if (!boardRowGoal) return;
  AddGoalsUpdatedOnWordMade(boardRowGoal->GetGoalBox());
  if (LevelResults* results = Results()) results->UpdateGoal("ROWWORDS", 1);
  const auto& rows = boardRowGoal->GetWordsPerRowNumGoals();
  // The row comes from the caller, so it is checked before it indexes the row goals.
  if (targetRow < 0 || targetRow >= static_cast<int>(rows.size())) {
    BoardLogWarning("GoalManager: no row goal for row " + std::to_string(targetRow));
    return;
  }
  rows[static_cast<std::size_t>(targetRow)]->UpdateGoalValue(1);
  boardRowGoal->UpdateGoalStatusAndGUI(targetRow);
}

void GoalManager::StreakBroken() {
  if (streakHelper) streakHelper->StreakBroken();
}

void GoalManager::StreakIncreased() {
  if (streakHelper) streakHelper->StreakIncreased();
}

void GoalManager::UndoRowGoal() {
  if (boardRowGoal) boardRowGoal->UndoCompleteStatus();
}

bool GoalManager::TutorialRunning() const { return BoardServices::Tutorial() != nullptr; }

// The goal does not say its kind, so it is found by its address among levelGoals.
void GoalManager::TutorialNumberGoalUndo(NumberGoal& goal, int amount) {
  ITutorialHost* tutorial = BoardServices::Tutorial();
  if (!tutorial) return;
  for (const auto& [kind, levelGoal] : levelGoals) {
    if (levelGoal.get() == &goal) tutorial->UpdateGoal(kind, amount);
  }
}

void GoalManager::AddGoalsUpdatedOnWordMade(IGoalBox* goalBox) {
  const auto listed = [goalBox](const SceneTarget<IGoalBox>& entry) { return entry.get() == goalBox; };
  // A real box is listed once however many values reach it; empty entries are always added,
  // because they stand for goals with no box to wait for.
  if (goalBox && std::any_of(goalBoxesToUpdateOnWordMade.begin(), goalBoxesToUpdateOnWordMade.end(), listed))
    return;
  goalBoxesToUpdateOnWordMade.emplace_back(goalBox);
}

void GoalManager::RemoveGoalsUpdatedOnWordMade() {
  goalBoxesToUpdateOnWordMade.clear();
  // The flag belongs to one word; left set, it would let the next word's list pass as complete too
  // early.
  wordGoalsUpdated_ = false;
}

void GoalManager::MarkWordGoalsUpdated() {
  wordGoalsUpdated_ = true;
  // Judged again at once, as the boxes may all have been marked before the flag was set.
  HandleIsAllGoalsMarkedForUpdate();
}

void GoalManager::HandleIsAllGoalsMarkedForUpdate() {
  bool allMarked = true;
  for (const SceneTarget<IGoalBox>& entry : goalBoxesToUpdateOnWordMade) {
    const IGoalBox* box = entry.get();
    // Empty entries have nothing to mark and never hold up the result.
    if (box && !box->IsMarkedForDelayedUpdate()) allMarked = false;
  }
  // Counting the entries alone never matches for some goal mixes (a word of
  // seven cards, a full-board goal), which left boxes waiting for good.
  const bool accounted =
      static_cast<int>(goalBoxesToUpdateOnWordMade.size()) == GetGoalBoxCount(false) || wordGoalsUpdated_;
  // One unmarked box turns the result false. If all are marked but the list is not accounted for,
  // the earlier value stays.
  if (!allMarked) isAllGoalsMarkedForUpdate = false;
  if (allMarked && accounted) isAllGoalsMarkedForUpdate = true;
}

namespace {
// Initialising this constant is what registers the reset; its value is not read.
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("GoalManager", [] { GoalManager::instance.reset(); });
}  // namespace

}  // namespace game
