/*
 * Keeps a level's goal counts and streak and flattens them, with the other result fields, into one
 * comma-separated line. Goals have to be added first, because an update for an unknown name is
 * dropped. An update saves the old count and streak, joins the current undo list and then changes
 * the record, so Undo can walk the saved values backwards. The saved values belong to one turn
 * number and are discarded when an update comes in under another.
 */
#include "board/turn/LevelResults.h"

#include "board/goals/GoalManager.h"
#include "board/goals/GoalNames.h"
#include "board/turn/UndoList.h"

namespace game {

void LevelResults::AddGoal(const std::string& goalName, int required, int collected) {
  // A name that is already present keeps its old entry, as emplace does not overwrite.
  levelResultGoals.emplace(goalName, LevelResultGoal{required, collected});
}

void LevelResults::UpdateGoal(const std::string& goalName, int collected) {
  auto entry = levelResultGoals.find(goalName);
  if (entry == levelResultGoals.end()) return;
  // Every change of the turn is kept, so the undo gives all of them back
  // (the streak's longest run included), not only the last kind by one.
  if (changesTurn_ != UndoList::CurrentTurn()) {
    // Changes saved under an earlier turn number must go first, or one undo would take back
    // several turns.
    turnChanges_.clear();
    changesTurn_ = UndoList::CurrentTurn();
  }
  // Saved before the count and the streak change, so the record holds what Undo has to put back.
  turnChanges_.push_back({goalName, entry->second.collectedAmount, currentStreak});
  UndoList::RegisterToCurrent(this);
  if (goalName == "STREAK") {
    // The goal holds the longest run, not the sum: with a run of 1 and a count of 4, one more
    // gives a run of 2 and leaves the count at 4.
    currentStreak += collected;
    if (entry->second.collectedAmount < currentStreak) entry->second.collectedAmount = currentStreak;
    return;
  }
  undoTarget = goalName;
  entry->second.collectedAmount += collected;
}

void LevelResults::Undo() {
  // Newest first, so the oldest saved value is written last. A count of 5 raised by 2 and then by
  // 3 saved 5 and 7; going back sets 7, then 5.
  for (auto change = turnChanges_.rbegin(); change != turnChanges_.rend(); ++change) {
    auto entry = levelResultGoals.find(change->goalName);
    if (entry != levelResultGoals.end()) entry->second.collectedAmount = change->previousCollected;
    currentStreak = change->previousStreak;
  }
  turnChanges_.clear();
}

std::string LevelResults::GetLevelResultString() const {
  const GoalManager* goals = GoalManager::instance.get();
  return GetLevelResultString(goals ? goals->GetRemainingRowGoalAmount() : 0);
}

std::string LevelResults::GetLevelResultString(int remainingRowGoalAmount) const {
  // A goal the level does not have reads as -1 for both amounts.
  auto goal = [this](const char* name) {
    auto entry = levelResultGoals.find(name);
    return entry == levelResultGoals.end() ? LevelResultGoal{} : entry->second;
  };
  auto text = [](int value) { return std::to_string(value); };
  const LevelResultGoal rows = goal("ROWWORDS");
  // The row goal's own collected amount is not used here. A target of 10 with 4 remaining gives 6,
  // while a missing goal stays -1 instead of being subtracted from.
  const std::string rowsCollected =
      rows.requiredAmount == -1 ? "-1" : text(rows.requiredAmount - remainingRowGoalAmount);
  // The position of a value is its meaning in the line, so the order must stay; it differs from
  // the order of the members in the class.
  const std::string fields[] = {levelNumber,
                                cardsLeft,
                                deckSize,
                                endLevelScore,
                                requiredScore,
                                text(goal("WORDS").collectedAmount),
                                text(goal("WORDS").requiredAmount),
                                text(goal("WORD3").collectedAmount),
                                text(goal("WORD3").requiredAmount),
                                text(goal("WORD4").collectedAmount),
                                text(goal("WORD4").requiredAmount),
                                text(goal("WORD5").collectedAmount),
                                text(goal("WORD5").requiredAmount),
                                text(goal("WORD6").collectedAmount),
                                text(goal("WORD6").requiredAmount),
                                rowsCollected,
                                text(rows.requiredAmount),
                                text(goal("STREAK").collectedAmount),
                                text(goal("STREAK").requiredAmount),
                                futureValue1,
                                futureValue2,
                                revavedBonusLevel,
                                revavedBonusLastFailLevel,
                                zodezazShieldEnabled,
                                bellHolpEnabled,
                                firstClassEnabled,
                                undoUsed,
                                wildCardUsed,
                                hammerUsed,
                                fanUsed,
                                continuesUsed,
                                winStatus};
  std::string line;
  for (const std::string& field : fields) {
    if (!line.empty()) line += ',';
    line += field;
  }
  return line;
}

}  // namespace game
