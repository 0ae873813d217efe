#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "board/CardGui.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// A downloaded (test) level, where every zodezaz locks: two rows that start as words.
const char* kTwoWords = R"({"levelId":901,"winCondition_wordCount":3,
    "deckOverride":["X","E","B","S"],
    "rowDefinition":[
      {"spaceCount":3,"startsAsValidWord":true,"startingCards":[{"letter":"C"},{"letter":"A"},{"letter":"T"}]},
      {"spaceCount":3,"startsAsValidWord":true,"startingCards":[{"letter":"D"},{"letter":"O"},{"letter":"G"}]}]})";

struct LockedBox {
  int row = -1;
  int box = -1;
};

std::vector<LockedBox> LockedBoxes(const GameSceneFixture& scene) {
  std::vector<LockedBox> locked;
  for (int r = 0; r < 2; ++r) {
    for (int b = 0; b < 3; ++b) {
      if (scene.Box(r, b)->GetLockCount() > 0) locked.push_back({r, b});
    }
  }
  return locked;
}

TEST(ZodezazFlow, BreakingAWordLocksAnotherBoxWhichThenRefusesTheNextCard) {
  GameSceneFixture scene;
  LevelServices::downloadedLevelData = kTwoWords;
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(20));
  EXPECT_EQ(scene.gm().validZodezazTargets.size(), 6u);
  EXPECT_EQ(scene.FaceUp(), "X");

  scene.TapBox(0, 1);  // CAT becomes CXT
  EXPECT_TRUE(scene.app.HasLog("GameManager: zodezaz on row 1, a box is locked"));
  const std::vector<LockedBox> locked = LockedBoxes(scene);
  ASSERT_EQ(locked.size(), 1u);
  // The card that broke the word is never the one locked.
  EXPECT_FALSE(locked[0].row == 0 && locked[0].box == 1);
  LetterBox* box = scene.Box(locked[0].row, locked[0].box);
  const std::string letters = box->GetCard()->CardLetters();
  // The player sees the lock on the card.
  ASSERT_TRUE(box->cardGui);
  EXPECT_TRUE(box->cardGui->lockBadgeShown);
  EXPECT_EQ(box->cardGui->cardLockValue, "1");
  EXPECT_EQ(scene.gm().zodezazLock.zodezazdBoxes.size(), 1u);
  EXPECT_EQ(scene.gm().validZodezazTargets.size(), 4u);

  ASSERT_EQ(scene.FaceUp(), "E");
  scene.TapBox(locked[0].row, locked[0].box);
  EXPECT_EQ(box->GetCard()->CardLetters(), letters);
  EXPECT_EQ(scene.FaceUp(), "E");
}

}  // namespace
}  // namespace game
