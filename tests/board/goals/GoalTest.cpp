/*
 * Tests the goal logic against fake boxes and dots: single counted goals, the goal spread over
 * rows, the result line of a level, and the list that undoes a turn. Goals register with the
 * current undo list when they change, so most tests run under a fixture that supplies one.
 * Clearing that list marks the start of a turn, and undoing it brings back the values held at that
 * point.
 */
#include <gtest/gtest.h>

#include "board/goals/NumberGoal.h"
#include "board/goals/RowGoal.h"
#include "board/turn/LevelResults.h"
#include "board/turn/UndoList.h"
#include "tests/board/FakeGoalBox.h"

namespace game {
namespace {

using testing_support::FakeDots;
using testing_support::FakeGoalBox;

struct WithUndoList : ::testing::Test {
  UndoList list;
  // The current list is a static pointer, so it is cleared again in TearDown before the fixture's
  // list is destroyed.
  void SetUp() override { UndoList::current = &list; }
  void TearDown() override { UndoList::current = nullptr; }
};

using NumberGoalTest = WithUndoList;

TEST_F(NumberGoalTest, MetGoalsStayMetAndRegisterNothing) {
  FakeGoalBox box;
  NumberGoal words(2, "WORDS:", &box, nullptr, false, false);
  EXPECT_EQ(box.header, "WORDS:");
  EXPECT_EQ(box.Last().text, "0/2");
  words.UpdateGoalValue(1);
  words.UpdateGoalValue(1);
  EXPECT_TRUE(words.GetGoalStatus());
  EXPECT_EQ(box.Last().text, "2/2");
  // Drops what the first two updates registered, so the count of 0 below speaks for the third
  // update alone.
  list.Clear();
  words.UpdateGoalValue(1);
  EXPECT_EQ(box.Last().text, "2/2");
  EXPECT_EQ(words.GetGoalAmount(), 2);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(words.GetRemainingAmount(), (std::pair<std::string, int>{"You need just 0 more for WORDS:!", 0}));
}

TEST_F(NumberGoalTest, ScoreGoalTextAndUndoReopens) {
  FakeGoalBox box;
  // A score goal shows its target while open and the "500/500" form once met. Its running total is
  // passed beside the text as the value.
  NumberGoal score(500, "GOAL:", &box, nullptr, false, true);
  score.UpdateGoalValue(320);
  EXPECT_EQ(box.Last().text, "Goal: 500");
  EXPECT_EQ(box.Last().value, 320);
  EXPECT_TRUE(box.Last().immediate);
  list.Clear();
  // 320 + 200 = 520 passes the target, but the text is capped at 500/500.
  score.UpdateGoalValue(200);
  EXPECT_EQ(box.Last().text, "500/500");
  EXPECT_TRUE(score.GetGoalStatus());
  ASSERT_EQ(list.Count(), 1);
  // Undo restores 320, the amount held when the turn began, and opens the goal again although it
  // had been met.
  list.UndoAll();
  EXPECT_FALSE(score.GetGoalStatus());
  EXPECT_EQ(score.GetGoalAmount(), 320);
  EXPECT_EQ(box.resets, 1);
  EXPECT_EQ(box.Last().text, "Goal: 500");

  // A target of 0 counts as met from construction, without an update.
  NumberGoal none(0, "WORD4:", &box, nullptr, false, false);
  EXPECT_TRUE(none.GetGoalStatus());
  FakeGoalBox fours;
  NumberGoal four(3, "4-CARD:", &fours, nullptr, false, false);
  // A gain is drawn with the immediate flag off and a loss with it on. After +1, -1 and +1 the
  // amount is 1, which leaves 3 - 1 = 2.
  four.UpdateGoalValue(1);
  EXPECT_FALSE(fours.Last().immediate);
  four.UpdateGoalValue(-1);
  EXPECT_TRUE(fours.Last().immediate);
  four.UpdateGoalValue(1);
  EXPECT_EQ(four.GetRemainingAmount(), (std::pair<std::string, int>{"You need just 2 more for 4-CARD:!", 2}));
}

TEST_F(NumberGoalTest, RowGoalTotalsDotsAndLatch) {
  std::array<FakeGoalBox, 4> rowBoxes;
  std::array<FakeDots, 4> dots;
  FakeGoalBox top;
  // Only the first three rows are in play, so the fourth target is ignored and the total is 2 + 0
  // + 1 = 3, not 10.
  RowGoal goal(3, {2, 0, 1, 7}, {&rowBoxes[0], &rowBoxes[1], &rowBoxes[2], &rowBoxes[3]},
               {&dots[0], &dots[1], &dots[2], &dots[3]}, &top, "STARS:");
  ASSERT_EQ(goal.GetWordsPerRowNumGoals().size(), 3u);
  EXPECT_EQ(goal.wordsPerRow, 3);
  EXPECT_EQ(top.Last().text, "0/3");
  EXPECT_EQ(dots[0].shownDots, 2);
  EXPECT_EQ(dots[1].shownDots, 0);
  EXPECT_FALSE(rowBoxes[0].shown);
  EXPECT_TRUE(goal.GetWordsPerRowNumGoals()[1]->GetGoalStatus());

  // The order matters: the row's own goal counts the word first, then the row goal reads that
  // result to update its total and dots.
  auto word = [&](int row) {
    goal.GetWordsPerRowNumGoals()[static_cast<std::size_t>(row)]->UpdateGoalValue(1);
    goal.UpdateGoalStatusAndGUI(row);
  };
  word(0);
  EXPECT_EQ(top.Last().text, "1/3");
  EXPECT_FALSE(top.Last().immediate);
  EXPECT_EQ(dots[0].lit, 1);
  word(0);
  word(0);  // the row's target is met: no dot, no count
  EXPECT_EQ(dots[0].lit, 2);
  EXPECT_EQ(goal.GetTotalCompleted(), 2);
  EXPECT_EQ(goal.GetRemainingAmount(), "You need 1 words on the rows");
  list.Clear();
  word(2);
  EXPECT_EQ(top.Last().text, "3/3");
  EXPECT_TRUE(goal.GetIsCompleted());
  // Undo follows the same order, row first and total second, so the total is rebuilt from the
  // restored row: 3/3 becomes 2/3.
  goal.GetWordsPerRowNumGoals()[2]->Undo();
  goal.UndoCompleteStatus();
  EXPECT_FALSE(goal.GetIsCompleted());
  EXPECT_EQ(top.Last().text, "2/3");
  EXPECT_EQ(dots[2].lit, 0);
}

TEST(RowGoal, AllZeroTargetsAreMetButNotLatched) {
  FakeGoalBox top;
  // The empty braces leave the box and dot pointers null, which the row goal has to accept.
  // Whoever needs to know whether an untouched goal is met must ask isAllNumGoalsCompleted, as the
  // completed flag is still false.
  RowGoal goal(2, {0, 0, 0, 0}, {}, {}, &top, "STARS:");
  EXPECT_TRUE(goal.isAllNumGoalsCompleted());
  EXPECT_FALSE(goal.GetIsCompleted());
}

using LevelResultsTest = WithUndoList;

void ExampleLevel(LevelResults& r) {
  // A pair of -1 marks a kind the level does not ask for, and it is printed as -1,-1. Otherwise
  // the arguments are the target and the starting amount.
  for (const char* kind : {"WORD3", "WORD5", "WORD6", "ROWWORDS"}) r.AddGoal(kind, -1, -1);
  r.AddGoal("WORD4", 1, 0);
  r.AddGoal("STREAK", 3, 0);
  r.AddGoal("WORDS", 4, 0);
  r.AddGoal("WORDS", 99, 99);  // a kind keeps its first values
}

TEST_F(LevelResultsTest, ResultLineOfTheWonLevel) {
  LevelResults r;
  ExampleLevel(r);
  r.levelNumber = "23";
  r.cardsLeft = "12";
  r.deckSize = "40";
  r.endLevelScore = "620";
  r.requiredScore = "500";
  r.undoUsed = "1";
  r.winStatus = "W";
  for (int i = 0; i < 6; ++i) r.UpdateGoal("WORDS", 1);
  r.UpdateGoal("WORD4", 1);
  r.UpdateGoal("WORD4", 1);
  // The runs reach 2, fall to 0, reach 3, fall to 0 and end at 1. The line reports the best run,
  // 3, and not the current one.
  for (int run : {1, 1, -2, 1, 1, 1, -3, 1}) r.UpdateGoal("STREAK", run);
  // Each goal is written as collected, then target. Collected may pass the target, as in 6,4 for
  // WORDS and 2,1 for WORD4.
  EXPECT_EQ(r.GetLevelResultString(),
            "23,12,40,620,500,6,4,-1,-1,2,1,-1,-1,-1,-1,-1,-1,3,3,-1,-1,0,0,0,0,0,1,0,0,0,0,W");

  LevelResults scoreOnly;
  for (const char* kind : {"WORD3", "WORD4", "WORD5", "WORD6", "STREAK", "WORDS", "ROWWORDS"})
    scoreOnly.AddGoal(kind, -1, -1);
  // Fields that were not set print as 0, and the status stays L until a win is recorded.
  EXPECT_EQ(scoreOnly.GetLevelResultString(),
            "0,0,0,0,0,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,0,0,0,0,0,0,0,0,0,0,L");

  LevelResults rows;
  rows.AddGoal("ROWWORDS", 3, 0);
  rows.UpdateGoal("ROWWORDS", 1);
  EXPECT_EQ(rows.GetLevelResultString(1).substr(0, 20), "0,0,0,0,0,-1,-1,-1,-");
  // After one update the argument 1 makes the row words read 2 of 3.
  EXPECT_NE(rows.GetLevelResultString(1).find(",2,3,"), std::string::npos);
}

TEST_F(LevelResultsTest, UndoTakesBackEverythingTheTurnCounted) {
  LevelResults r;
  ExampleLevel(r);
  r.AddGoal("FULL", 14, 0);
  r.UpdateGoal("FULL", 5);
  r.UpdateGoal("STREAK", 1);
  r.UpdateGoal("STREAK", 1);
  const std::string before = r.GetLevelResultString();
  const int streakBefore = r.currentStreak;
  // From here a new turn begins: amounts counted so far are the state to which the undo must
  // return.
  list.Clear();
  r.UpdateGoal("FULL", -5);
  r.UpdateGoal("WORD4", 1);
  r.UpdateGoal("WORDS", 1);
  r.UpdateGoal("STREAK", 1);
  EXPECT_EQ(r.levelResultGoals["STREAK"].collectedAmount, 3);
  // Four kinds changed, but the results object registers once and undoes them together.
  ASSERT_EQ(list.Count(), 1);
  list.UndoAll();
  EXPECT_EQ(r.GetLevelResultString(), before);
  EXPECT_EQ(r.levelResultGoals["FULL"].collectedAmount, 5);
  EXPECT_EQ(r.levelResultGoals["WORD4"].collectedAmount, 0);
  EXPECT_EQ(r.currentStreak, streakBefore);
  // Changes of an earlier turn are not undone again.
  r.UpdateGoal("WORDS", 1);
  list.UndoAll();
  EXPECT_EQ(r.levelResultGoals["WORDS"].collectedAmount, 0);
  EXPECT_EQ(r.levelResultGoals["FULL"].collectedAmount, 5);
}

TEST(UndoList, OrderDedupeWonGateAndDestroyedParticipants) {
  UndoList list;
  UndoList::current = &list;
  std::vector<int> order;
  struct P final : IUndo {
    std::vector<int>* order;
    int id;
    P(std::vector<int>* o, int i) : order(o), id(i) {}
    void Undo() override { order->push_back(id); }
  };
  P a(&order, 1);
  P b(&order, 2);
  EXPECT_TRUE(list.Register(&a));
  EXPECT_TRUE(list.Register(&b));
  // A second registration in one turn is refused, so a participant is not undone twice.
  EXPECT_FALSE(list.Register(&a));
  {
    // Destroyed at the end of this block while still registered. The list must have dropped it by
    // the time of UndoAll, or it would call a dead object.
    P gone(&order, 3);
    list.Register(&gone);
  }
  list.UndoAll();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(list.Count(), 0);
  bool won = true;
  list.isGameWon = [&] { return won; };
  EXPECT_FALSE(list.Register(&a));
  UndoList::current = nullptr;
}

}  // namespace
}  // namespace game
