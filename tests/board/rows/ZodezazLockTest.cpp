/*
 * Checks the lock record apart from any scene: the lock template is filled with a plain
 * row-and-box struct and its random draws come from a written list. Each AnimateLock call takes a
 * pick out of the caller's target vector and files it as the current record, while the record
 * before it moves to the previous one. Undo and ClearZodezazdList then work on those two records,
 * so the order of calls in a test stands for the order of turns. The last two tests cover the free
 * functions that decide whether a lost word leads to a lock and which boxes can be hit.
 */
#include "board/rows/ZodezazLock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// A box named by its row and its place in the row.
struct Slot {
  int row = 0;
  int box = 0;
  bool operator==(const Slot&) const = default;
};

// Hands out the listed draws in order, so a test knows which index is picked. A draw that is too
// large for the range it is asked for fails the test instead of reading past the targets
// unnoticed.
class ScriptedRandom final : public IRandom {
 public:
  explicit ScriptedRandom(std::vector<int> draws) : draws_(std::move(draws)) {}
  int Range(int min, int maxExclusive) override {
    // Once the list is used up the answer is min. On an empty range such as 0 to 0 even that fails
    // the check below, because 0 is not less than 0.
    const int draw = next_ < draws_.size() ? draws_[next_++] : min;
    EXPECT_LT(draw, maxExclusive);
    return draw;
  }

 private:
  std::vector<int> draws_;
  std::size_t next_ = 0;
};

// Passed to AnimateLock so that the lock can tell which box is third in its row without knowing
// Slot; positions count from 0, so the third box is 2.
int PositionInRow(const Slot& s) { return s.box; }

// Flattens the current or the previous record into plain slots for comparison, and checks on the
// way that each entry carries a freeze count of 1.
std::vector<Slot> Boxes(const ZodezazLock<Slot>& lock, bool current) {
  std::vector<Slot> out;
  for (const auto& freeze : current ? lock.zodezazdBoxes : lock.previousZodezazBoxes) {
    EXPECT_EQ(freeze.freezeCount, 1);
    out.push_back(freeze.letterBox);
  }
  return out;
}

TEST(ZodezazLock, LocksTheDrawnTargetAndTakesItOffTheTargets) {
  ZodezazLock<Slot> lock;
  std::vector<Slot> targets{{0, 0}, {0, 1}, {1, 0}};
  ScriptedRandom random({1});
  const auto pick = lock.AnimateLock(targets, false, false, random, PositionInRow);
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->box, (Slot{0, 1}));
  EXPECT_TRUE(pick->locks);
  EXPECT_EQ(targets, (std::vector<Slot>{{0, 0}, {1, 0}}));
  EXPECT_EQ(Boxes(lock, true), (std::vector<Slot>{{0, 1}}));
}

TEST(ZodezazLock, TheShieldLocksNothingButStillRecordsEveryPickForTheUndo) {
  ZodezazLock<Slot> lock;
  std::vector<Slot> targets{{0, 0}, {0, 1}, {1, 0}};
  // Draw 0 takes {0,0} from the three targets. Draw 1 is then an index into the two that are left,
  // {0,1} and {1,0}, and so takes {1,0}.
  ScriptedRandom random({0, 1});
  const auto first = lock.AnimateLock(targets, true, false, random, PositionInRow);
  const auto second = lock.AnimateLock(targets, true, false, random, PositionInRow);
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(first->locks);
  EXPECT_FALSE(second->locks);
  EXPECT_EQ(second->box, (Slot{1, 0}));
  EXPECT_EQ(targets, (std::vector<Slot>{{0, 1}}));
  // The second call pushed the first pick into the previous record, just as it does without the
  // shield.
  EXPECT_EQ(Boxes(lock, false), (std::vector<Slot>{{0, 0}}));
  EXPECT_EQ(Boxes(lock, true), (std::vector<Slot>{{1, 0}}));
}

TEST(ZodezazLock, LevelFifteensTutorialSparesTheThirdBoxAndLocksTheFirstRemainingTarget) {
  ZodezazLock<Slot> lock;
  std::vector<Slot> targets{{0, 3}, {0, 2}, {0, 0}, {0, 4}};
  ScriptedRandom random({1});  // the draw would hit the third box
  const auto pick = lock.AnimateLock(targets, false, true, random, PositionInRow);
  ASSERT_TRUE(pick);
  // The third box {0,2} leaves the list first. Index 1 of the rest would be {0,0}, so getting
  // {0,3} shows that the scripted draw does not decide here.
  EXPECT_EQ(pick->box, (Slot{0, 3}));
  EXPECT_EQ(targets, (std::vector<Slot>{{0, 0}, {0, 4}}));

  // Only the third box is left: it is spared and nothing is locked.
  std::vector<Slot> onlyThird{{0, 2}};
  // The spared box is removed from the caller's list even though no pick comes back, so the caller
  // must expect its targets to shrink without a lock.
  EXPECT_FALSE(lock.AnimateLock(onlyThird, false, true, random, PositionInRow));
  EXPECT_TRUE(onlyThird.empty());
}

TEST(ZodezazLock, WithoutTheRuleTheThirdBoxIsATargetLikeAnyOther) {
  ZodezazLock<Slot> lock;
  std::vector<Slot> targets{{0, 3}, {0, 2}};
  ScriptedRandom random({1});
  EXPECT_EQ(lock.AnimateLock(targets, false, false, random, PositionInRow)->box, (Slot{0, 2}));
}

TEST(ZodezazLock, TwoLocksInSuccessiveTurnsAndAnUndoLiftOnlyTheSecond) {
  ZodezazLock<Slot> lock;
  std::vector<Slot> targets{{0, 0}, {1, 1}, {2, 2}};
  // After {0,0} is taken, index 1 of the remaining {1,1} and {2,2} is {2,2}.
  ScriptedRandom random({0, 1});
  lock.AnimateLock(targets, false, false, random, PositionInRow);  // turn 1: {0,0}
  lock.AnimateLock(targets, false, false, random, PositionInRow);  // turn 2: {2,2}
  EXPECT_EQ(Boxes(lock, false), (std::vector<Slot>{{0, 0}}));
  EXPECT_EQ(Boxes(lock, true), (std::vector<Slot>{{2, 2}}));

  // Undo returns the boxes to unlock and moves the previous record back into the current one,
  // which leaves the previous record empty.
  EXPECT_EQ(lock.Undo(), (std::vector<Slot>{{2, 2}}));
  EXPECT_EQ(Boxes(lock, true), (std::vector<Slot>{{0, 0}}));
  EXPECT_TRUE(lock.previousZodezazBoxes.empty());
  // A second undo now lifts the first lock.
  EXPECT_EQ(lock.Undo(), (std::vector<Slot>{{0, 0}}));
  EXPECT_TRUE(lock.Undo().empty());
}

TEST(ZodezazLock, AfterAScoredWordTheUndoLiftsOnlyTheNextTurnsLock) {
  ZodezazLock<Slot> lock;
  std::vector<Slot> targets{{0, 0}, {1, 1}};
  ScriptedRandom random({0, 0});
  lock.AnimateLock(targets, false, false, random, PositionInRow);
  // Clearing has to come before the next lock. Otherwise {0,0} would move into the previous record
  // and come back as current after the undo.
  lock.ClearZodezazdList();  // a word was scored: that lock stays for good
  lock.AnimateLock(targets, false, false, random, PositionInRow);
  EXPECT_EQ(lock.Undo(), (std::vector<Slot>{{1, 1}}));
  EXPECT_TRUE(lock.zodezazdBoxes.empty());
}

TEST(ZodezazLock, NoTargetLocksNothingButStillEndsThePreviousTurnsRecord) {
  ZodezazLock<Slot> lock;
  std::vector<Slot> targets{{0, 0}};
  ScriptedRandom random({0});
  lock.AnimateLock(targets, false, false, random, PositionInRow);
  ASSERT_TRUE(targets.empty());
  // The early end with no target still shifts the records: {0,0} becomes the previous one and the
  // current one is empty.
  EXPECT_FALSE(lock.AnimateLock(targets, false, false, random, PositionInRow));
  EXPECT_TRUE(lock.zodezazdBoxes.empty());
  EXPECT_EQ(Boxes(lock, false), (std::vector<Slot>{{0, 0}}));
}

TEST(ZodezazLock, WhichLevelsLockWhenARowLosesItsWord) {
  struct Case {
    const char* name;
    ZodezazLevel level;
    bool cardPlaced;
    ZodezazOutcome outcome;
  };
  // Levels 10 and 14 just lose the word, while the daily and test rows lock whatever their numbers
  // are, even 5. With the tutorial flag set, 15 and 23 lock but 16 does not. Level 20 locks after
  // a placed card and not when the fan took the word.
  const std::vector<Case> cases = {
      {"level 10", {10, 10, false, false, false}, true, ZodezazOutcome::LoseWord},
      {"level 14", {14, 14, false, false, false}, true, ZodezazOutcome::LoseWord},
      {"level 15 with its tutorial", {15, 15, false, false, true}, true, ZodezazOutcome::Lock},
      {"level 16 with its tutorial", {16, 16, false, false, true}, true, ZodezazOutcome::LoseWordNoLock},
      {"level 23 with its tutorial", {23, 23, false, false, true}, true, ZodezazOutcome::Lock},
      {"level 20", {20, 20, false, false, false}, true, ZodezazOutcome::Lock},
      {"level 20 by the fan", {20, 20, false, false, false}, false, ZodezazOutcome::LoseWordNoLock},
      {"daily", {0, 40, true, false, false}, true, ZodezazOutcome::Lock},
      {"test level", {std::nullopt, 3, false, true, false}, true, ZodezazOutcome::Lock},
      {"test level numbered 5", {5, 3, false, true, false}, true, ZodezazOutcome::Lock},
  };
  for (const Case& c : cases) EXPECT_EQ(ZodezazOutcomeFor(c.level, c.cardPlaced), c.outcome) << c.name;
}

TEST(ZodezazLock, OnlyAnUnlockedBoxWithAPlainCardIsATarget) {
  const Card plain("A", 1, 1), doubled("A", 2, 1), tripleWord("A", 1, 3);
  EXPECT_TRUE(IsZodezazTarget(&plain, 0));
  // A lock count below zero is treated as unlocked, the same as 0.
  EXPECT_TRUE(IsZodezazTarget(&plain, -1));
  EXPECT_FALSE(IsZodezazTarget(&plain, 1));
  EXPECT_FALSE(IsZodezazTarget(&doubled, 0));
  EXPECT_FALSE(IsZodezazTarget(&tripleWord, 0));
  // A null card stands for an empty box, which has nothing to lock.
  EXPECT_FALSE(IsZodezazTarget(nullptr, 0));
}

}  // namespace
}  // namespace game
