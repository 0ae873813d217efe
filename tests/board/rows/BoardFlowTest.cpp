/*
 * Plays whole turns on a complete board and checks that rows, score, goals, word list, locks, deck
 * and undo agree. A turn starts with a tap, drag, skip or hammer; Settle then lets the animations
 * finish, since the next card is not ready before that. Undo tests compare a text snapshot taken
 * before the turn with one taken after it is undone. Each level's deck is fixed, so the order of
 * its letters decides which word each tap makes.
 */
#include <gtest/gtest.h>

#include "board/PopupCanvas.h"
#include "board/cards/CardDrag.h"
#include "board/cards/CardGui.h"
#include "board/cards/GameDeck.h"
#include "board/goals/GoalManager.h"
#include "board/rows/GameRow.h"
#include "board/rows/LetterBox.h"
#include "board/rows/StreakHelper.h"
#include "board/turn/ScoreManager.h"
#include "board/turn/UndoManager.h"
#include "board/words/WordManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/board/BoardScene.h"

namespace game {
namespace {

using testing_support::BoardScene;
using testing_support::OverrideLevel;
using testing_support::QuietTutorial;

// One row of five, a deck that spells CAT then S, and goals of every counted kind.
Level CatLevel() {
  Level level = OverrideLevel({"C", "A", "T", "S", "O", "E", "R", "N"}, {5});
  level.winCondition_score = 500;
  level.winCondition_3CardWordsCount = 1;
  level.winCondition_4CardWordsCount = 2;
  level.winCondition_wordCount = 5;
  level.winCondition_streakCount = 4;
  level.winCondition_vorna = true;
  level.winCondition_wordsInRows = true;
  level.rowDefinition[0].winCondition_wordsInRowCount = 3;
  return level;
}

TEST(BoardFlow, PlacingCatScoresItEverywhere) {
  BoardScene scene(CatLevel());
  ASSERT_TRUE(scene.Start());
  EXPECT_EQ(scene.deck->GetActiveCard()->CardLetters(), "C");
  for (int i = 0; i < 3; ++i) {
    scene.Tap(scene.Box(0, i));
    scene.Settle();
  }
  EXPECT_EQ(scene.rows[0]->GetWord(), "CAT");
  EXPECT_TRUE(scene.rows[0]->hasValidWord);
  // The score is the number of cards times the sum of their letters: 3 * (3 + 1 + 2) = 18.
  EXPECT_EQ(scene.score->currentScore, 18);
  EXPECT_EQ(scene.score->scoreText, "18");
  EXPECT_EQ(scene.words->wordListText, "CAT");
  EXPECT_EQ(scene.goals->GetGoal(WORD3)->GetGoalAmount(), 1);
  EXPECT_EQ(scene.goals->GetGoal(WORDS)->GetGoalAmount(), 1);
  // FULL counts cards standing in valid words, so a three-letter word gives 3.
  EXPECT_EQ(scene.goals->GetGoal(FULL)->GetGoalAmount(), 3);
  EXPECT_EQ(scene.goals->GetGoal(SCORE)->GetGoalAmount(), 18);
  EXPECT_EQ(scene.goals->GetGoal(STREAK)->GetGoalAmount(), 1);
  EXPECT_EQ(scene.goals->GetRowGoal()->GetTotalCompleted(), 1);
  EXPECT_EQ(scene.deck->GetActiveCard()->CardLetters(), "S");
  // Counts the face-up S as well: 8 cards less the 3 placed.
  EXPECT_EQ(scene.cardsRemaining, 5);
  // The tint marks the row's cards.
  EXPECT_EQ(scene.Box(0, 0)->cardGui->GetCardColor(), scene.rows[0]->cardTintColor);

  // CAT becomes CATS: the full-board goal grows by one card and both words stand.
  scene.Tap(scene.Box(0, 3));
  scene.Settle();
  EXPECT_EQ(scene.goals->GetGoal(FULL)->GetGoalAmount(), 4);
  EXPECT_EQ(scene.goals->GetGoal(WORD4)->GetGoalAmount(), 1);
  EXPECT_EQ(scene.words->wordListText, "CAT, CATS");
  // Lengthening a word makes a new word, so the streak goes on.
  EXPECT_EQ(scene.goals->GetGoal(STREAK)->GetGoalAmount(), 2);
}

TEST(BoardFlow, UndoRestoresEverythingAfterAWordAPlacementAndASkip) {
  BoardScene scene(CatLevel());
  ASSERT_TRUE(scene.Start());
  scene.Tap(scene.Box(0, 0));
  scene.Settle();
  scene.Tap(scene.Box(0, 1));
  scene.Settle();

  // A word.
  const std::string beforeWord = scene.Snapshot();
  scene.Tap(scene.Box(0, 2));
  scene.Settle();
  ASSERT_NE(scene.Snapshot(), beforeWord);
  scene.Undo();
  // Compared before Settle on purpose: the state must be back at once, and the card's flight home
  // changes nothing more.
  EXPECT_EQ(scene.Snapshot(), beforeWord);
  scene.Settle();
  EXPECT_EQ(scene.Snapshot(), beforeWord);
  EXPECT_FALSE(scene.undo->isUndoing);
  EXPECT_EQ(scene.deck->activeCardGui->cardText, "T");
  EXPECT_TRUE(scene.deck->activeCardGui->cardObjectShown);
  // Two undos in a row: the second has nothing to take back.
  scene.Undo();
  scene.Settle();
  EXPECT_EQ(scene.Snapshot(), beforeWord);

  // The word again, then a placement that is no word.
  scene.Tap(scene.Box(0, 2));
  scene.Settle();
  // Taken after the word is scored, so the undo below must restore the valid word as well as lift
  // the card.
  const std::string beforePlacement = scene.Snapshot();
  scene.Tap(scene.Box(0, 4));  // CAT_S: a gap
  scene.Settle();
  EXPECT_FALSE(scene.rows[0]->hasValidWord);
  scene.Undo();
  scene.Settle();
  EXPECT_EQ(scene.Snapshot(), beforePlacement);

  // A skip.
  const std::string beforeSkip = scene.Snapshot();
  scene.Skip();
  scene.Settle();
  // The skipped S is gone from the front and the next card is dealt. The undo has to put both back
  // in order.
  EXPECT_EQ(scene.deck->GetActiveCard()->CardLetters(), "O");
  scene.Undo();
  scene.Settle();
  EXPECT_EQ(scene.Snapshot(), beforeSkip);
  EXPECT_EQ(scene.deck->GetActiveCard()->CardLetters(), "S");
}

TEST(BoardFlow, UndoOfATurnThatLostAWordGivesItBack) {
  Level level = CatLevel();
  // O replaces A to make COT, then E replaces O to make CET, so a single box decides whether the
  // row is a word.
  level.deckOverride = std::vector<std::string>{"C", "A", "T", "O", "E"};
  BoardScene scene(level);
  ASSERT_TRUE(scene.Start());
  for (int i = 0; i < 3; ++i) {
    scene.Tap(scene.Box(0, i));
    scene.Settle();
  }
  const std::string before = scene.Snapshot();
  scene.Tap(scene.Box(0, 1));  // COT is a word
  scene.Settle();
  EXPECT_EQ(scene.rows[0]->GetWord(), "COT");
  scene.Tap(scene.Box(0, 1));  // CET is not: the word is lost, and a lock falls on the row (level 25)
  scene.Settle();
  EXPECT_FALSE(scene.rows[0]->hasValidWord);
  // A lost word takes its cards out of FULL; the undo below brings the 3 back.
  EXPECT_EQ(scene.goals->GetGoal(FULL)->GetGoalAmount(), 0);
  EXPECT_EQ(scene.zodezazLocks, 1);
  scene.Undo();
  scene.Settle();
  EXPECT_EQ(scene.rows[0]->GetWord(), "COT");
  EXPECT_TRUE(scene.rows[0]->hasValidWord);
  EXPECT_EQ(scene.goals->GetGoal(FULL)->GetGoalAmount(), 3);
  // Sums the locks on the three boxes because the lock may have fallen on any of them.
  EXPECT_EQ(
      scene.Box(0, 0)->GetLockCount() + scene.Box(0, 1)->GetLockCount() + scene.Box(0, 2)->GetLockCount(), 0);
  (void)before;
}

TEST(BoardFlow, UndoAfterTheLastCardWasDealtPutsItBack) {
  // Two cards only, so the second tap deals from an empty stack. The word goal is there to keep
  // the level from being won at its first deal.
  Level level = OverrideLevel({"C", "A"}, {5});
  level.winCondition_wordCount = 1;
  BoardScene scene(level);
  ASSERT_TRUE(scene.Start());
  scene.Tap(scene.Box(0, 0));
  scene.Settle();
  const std::string before = scene.Snapshot();
  scene.Tap(scene.Box(0, 1));
  scene.Settle();
  // No card is face up any more, so the undo must rebuild the active card and not just swap it.
  EXPECT_EQ(scene.deck->GetActiveCard(), nullptr);
  EXPECT_TRUE(scene.outOfCards);
  scene.Undo();
  scene.Settle();
  EXPECT_EQ(scene.Snapshot(), before);
  EXPECT_EQ(scene.deck->GetActiveCard()->CardLetters(), "A");
}

TEST(BoardFlow, AnUnpaidUndoTakesNothingBack) {
  BoardScene scene(CatLevel());
  ASSERT_TRUE(scene.Start());
  scene.Tap(scene.Box(0, 0));
  scene.Settle();
  // A payment that fails has to stop the undo before anything is touched.
  BoardServices::SetRedeemAbility([](ItemIDs) { return false; });
  const std::string after = scene.Snapshot();
  scene.Undo();
  scene.Settle();
  EXPECT_EQ(scene.Snapshot(), after);
  // The turn's two participants stay registered, so the refused undo has not used up the turn.
  EXPECT_EQ(scene.undo->GetCount(), 2);
}

TEST(BoardFlow, ARefusedTapDoesNotSwallowTheNextTap) {
  Level level = OverrideLevel({"C", "C", "A", "T"}, {5});
  level.winCondition_wordCount = 3;
  BoardScene scene(level);
  ASSERT_TRUE(scene.Start());
  scene.Tap(scene.Box(0, 0));
  scene.Settle();
  scene.Tap(scene.Box(0, 0));  // C on C
  scene.Settle();
  // The refusal leaves the card in hand: the following tap places this same second C and makes CC.
  EXPECT_EQ(scene.rejections, 1);
  EXPECT_EQ(scene.notices->duplicateLetterText, "You can't play the same letter on itself.");
  EXPECT_TRUE(scene.deck->activeCardGui->cardObjectShown);
  scene.Tap(scene.Box(0, 1));
  scene.Settle();
  EXPECT_EQ(scene.rows[0]->GetWord(), "CC");
  EXPECT_EQ(scene.deck->GetActiveCard()->CardLetters(), "A");

  // A locked box refuses before the same-letter test, and the next tap elsewhere still lands.
  scene.Box(0, 3)->AddToLock(2);
  // The box is empty, so only the lock can refuse here, and the notice must name the lock and not
  // the letter.
  scene.Tap(scene.Box(0, 3));
  scene.Settle();
  EXPECT_EQ(scene.rejections, 2);
  EXPECT_EQ(scene.notices->duplicateLetterText, "You can't play a card \non top of a locked card.");
  scene.Tap(scene.Box(0, 2));
  scene.Settle();
  EXPECT_EQ(scene.rows[0]->GetWord(), "CCA");
}

TEST(BoardFlow, EachNoticeKindIsShownThreeTimesWithoutMutingTheOthers) {
  // With nothing but Cs in the deck, each further tap on the first box is refused for the same
  // reason.
  Level level = OverrideLevel({"C", "C", "C", "C", "C", "C"}, {5});
  BoardScene scene(level);
  ASSERT_TRUE(scene.Start());
  scene.Tap(scene.Box(0, 0));
  scene.Settle();
  for (int i = 0; i < 4; ++i) {
    // Cleared before each tap, so text left from the previous refusal cannot pass for a new
    // notice.
    scene.notices->duplicateLetterText.clear();
    scene.Tap(scene.Box(0, 0));
    scene.Settle(0.5f);
    EXPECT_EQ(scene.notices->duplicateLetterText, i < 3 ? "You can't play the same letter on itself." : "")
        << i;
  }
  // The fourth refusal does not raise the count, and a locked box has a count of its own.
  EXPECT_EQ(scene.notices->duplicateLetterDisplayedCount, 3);
  // A locked box still explains itself.
  scene.Box(0, 3)->AddToLock(1);
  scene.Tap(scene.Box(0, 3));
  scene.Settle(0.5f);
  EXPECT_EQ(scene.notices->duplicateLetterText, "You can't play a card \non top of a locked card.");
}

TEST(BoardFlow, LongWordsAndTheFullBoardGoal) {
  Level level = OverrideLevel({"C", "O", "T", "T", "A", "G", "E", "S"}, {7});
  // Targets stay out of reach of the two words made here, so the game is not won before the
  // seventh card.
  level.winCondition_3CardWordsCount = 5;
  level.winCondition_6CardWordsCount = 5;
  level.winCondition_wordCount = 5;
  level.winCondition_vorna = true;
  BoardScene scene(level);
  ASSERT_TRUE(scene.Start());
  for (int i = 0; i < 7; ++i) {
    scene.Tap(scene.Box(0, i));
    scene.Settle();
  }
  // COT scored at three cards; COTTAGE at seven counts for WORDS but no n-card goal.
  EXPECT_EQ(scene.words->wordListText, "COT, COTTAGE");
  EXPECT_EQ(scene.goals->GetGoal(WORD3)->GetGoalAmount(), 1);
  EXPECT_EQ(scene.goals->GetGoal(WORD6)->GetGoalAmount(), 0);
  EXPECT_EQ(scene.goals->GetGoal(WORDS)->GetGoalAmount(), 2);
  // COT's three cards were taken back when COTT broke the word, so the result is 7 and not 3 + 7.
  // The row has seven spaces, which is also the target.
  EXPECT_EQ(scene.goals->GetGoal(FULL)->GetGoalAmount(), 7);
  EXPECT_TRUE(scene.goals->GetGoal(FULL)->GetGoalStatus());
}

TEST(BoardFlow, TheWinIsTakenAtTheDealAfterTheLastGoal) {
  Level level = OverrideLevel({"C", "A", "T", "S"}, {5});
  level.winCondition_wordCount = 1;
  BoardScene scene(level);
  ASSERT_TRUE(scene.Start());
  for (int i = 0; i < 3; ++i) {
    scene.Tap(scene.Box(0, i));
    scene.Settle();
  }
  EXPECT_TRUE(scene.gameIsWon);
  // On a win S stays on the stack: the count still includes it although the deal has taken place.
  EXPECT_EQ(scene.deck->cardCountTxt, "1");
  // Once won nothing registers for undo.
  const int listed = scene.undo->GetCount();
  scene.streak->StreakBroken();
  EXPECT_EQ(scene.undo->GetCount(), listed);
}

TEST(BoardFlow, ALostWordLocksOnlyFromLevelFifteen) {
  struct Case {
    int levelNumber;
    bool tutorial;
    int locks;
  };
  struct Tutorial final : QuietTutorial {};
  // Level 10 is below the limit, level 20 above it, and level 16 is above it but runs under a
  // tutorial, which holds the lock back.
  for (const Case c : {Case{10, false, 0}, Case{20, false, 1}, Case{16, true, 0}}) {
    Level level = OverrideLevel({"C", "A", "T", "E", "O"}, {5});
    level.levelNumber = c.levelNumber;
    level.winCondition_vorna = true;
    // Out of reach, so CAT does not end the game before the word can be lost.
    level.winCondition_wordCount = 9;
    BoardScene scene(level);
    scene.playerLevel = c.levelNumber;
    ASSERT_TRUE(scene.Start());
    for (int i = 0; i < 3; ++i) {
      scene.Tap(scene.Box(0, i));
      scene.Settle();
    }
    Tutorial tutorial;
    // Installed only after CAT stands, so it affects the losing turn alone.
    if (c.tutorial) BoardServices::SetTutorial(&tutorial);
    scene.Tap(scene.Box(0, 1));  // CET
    scene.Settle();
    SCOPED_TRACE(c.levelNumber);
    EXPECT_FALSE(scene.rows[0]->hasValidWord);
    EXPECT_EQ(scene.goals->GetGoal(FULL)->GetGoalAmount(), 0);
    EXPECT_EQ(scene.streak->streakCount, 0);
    EXPECT_EQ(scene.zodezazLocks, c.locks);
    // The next card is dealt in each case, so the turn ends properly with or without a lock.
    EXPECT_EQ(scene.deck->GetActiveCard()->CardLetters(), "O");
    // The tutorial lives for one pass of the loop, so the shared pointer must not outlive it.
    BoardServices::SetTutorial(nullptr);
  }
}

TEST(BoardFlow, EarlyLevelsCommitTheirPointsWithoutStars) {
  Level level = OverrideLevel({"C", "A", "T", "S"}, {5});
  level.levelNumber = 2;
  // CAT brings 18 points, enough for this target of 10. The points must therefore reach the score
  // goal in an early level too, or the win below would not come.
  level.winCondition_score = 10;
  BoardScene scene(level);
  scene.playerLevel = 2;
  ASSERT_TRUE(scene.Start());
  for (int i = 0; i < 3; ++i) {
    scene.Tap(scene.Box(0, i));
    scene.Settle();
  }
  EXPECT_EQ(scene.score->scoreText, "18");
  EXPECT_TRUE(scene.goals->GetGoal(SCORE)->GetGoalStatus());
  EXPECT_TRUE(scene.gameIsWon);
}

TEST(BoardFlow, AStartingValidRowCountsItsCardsAndLocksOpenWithWords) {
  Level level = OverrideLevel({"S", "O", "E"}, {5});
  level.winCondition_vorna = true;
  level.winCondition_wordCount = 9;
  RowDefinition& row = level.rowDefinition[0];
  // The row counts as a word from the start, without being scored, so its cards are known before
  // the first tap.
  row.startsAsValidWord = true;
  row.startingCards = {StartingCard{"C", "", 0}, StartingCard{"A", "doubleLetter", 0},
                       StartingCard{"T", "", 0}, std::nullopt, StartingCard{"", "lock", 1}};
  BoardScene scene(level);
  ASSERT_TRUE(scene.Start());
  EXPECT_EQ(scene.rows[0]->validWordCount, 4);  // the entries present, an empty one among them
  EXPECT_EQ(scene.Box(0, 4)->GetLockCount(), 1);
  EXPECT_EQ(scene.Box(0, 1)->GetCard()->LetterMultiplier(), 2);
  scene.Tap(scene.Box(0, 3));  // CAT S + the locked box's blank card
  scene.Settle();
  EXPECT_EQ(scene.Box(0, 4)->GetLockCount(), 0);  // one word on the row opened it
  EXPECT_EQ(scene.words->wordListText, "CATS");
  // The locked box's blank card is a card of the word: five cards.
  EXPECT_EQ(scene.score->currentScore, 5 * (3 + 2 + 2 + 1));
  EXPECT_EQ(scene.goals->GetGoal(FULL)->GetGoalAmount(), 5);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Sends the taps through the app's input to the box objects and checks the text components
// themselves. This covers the wiring from pointer to label, which the tests that read plain fields
// leave out.
TEST(BoardFlow, APlayerTapsAWordOntoTheBoard) {
  Level level = testing_support::OverrideLevel({"C", "A", "T", "T", "S"}, {5});
  level.winCondition_wordCount = 2;
  testing_support::BoardScene scene(level);
  // The boxes need a place on a canvas before a tap can hit them.
  scene.PlaceOnCanvas();
  ASSERT_TRUE(scene.Start());
  // The HUD's texts and a box's highlight, as the scene would wire them.
  engine::GameObject* hud = engine::CreateObject("Hud", nullptr);
  // The labels are attached after the first deal, so what they show below was written by later
  // updates.
  scene.score->scoreLabel = engine::CreateObject("Score", &hud->transform())->AddComponent<engine::Text>();
  scene.deck->cardCountLabel = engine::CreateObject("Count", &hud->transform())->AddComponent<engine::Text>();
  scene.words->wordListLabel = engine::CreateObject("Words", &hud->transform())->AddComponent<engine::Text>();
  engine::GameObject* noticeBox = engine::CreateObject("Notice", &hud->transform());
  scene.notices->duplicateLetterLabel =
      engine::CreateObject("Text", &noticeBox->transform())->AddComponent<engine::Text>();
  auto tap = [&](int box) {
    scene.app().Tap(scene.Box(0, box)->gameObject());
    scene.Settle();
  };
  tap(0);
  tap(1);
  tap(2);
  EXPECT_EQ(scene.rows[0]->GetWord(), "CAT");
  EXPECT_EQ(scene.score->currentScore, 18);
  EXPECT_EQ(scene.score->scoreLabel->text(), "18");
  EXPECT_EQ(scene.words->wordListLabel->text(), "CAT");
  // C, A and T are placed and the second T is face up, which leaves S on the stack.
  EXPECT_EQ(scene.deck->cardCountLabel->text(), "1");
  tap(2);  // T on T: refused, and the next tap still counts
  EXPECT_EQ(scene.rejections, 1);
  EXPECT_EQ(scene.notices->duplicateLetterLabel->text(), "You can't play the same letter on itself.");
  EXPECT_TRUE(noticeBox->activeSelf());
  tap(3);  // CATT is no word: the word is lost
  EXPECT_FALSE(scene.rows[0]->hasValidWord);
  // Takes back only the losing tap. The refused one before it changed nothing, so CAT is valid
  // again and T returns to the hand.
  scene.Undo();
  scene.Settle();
  EXPECT_TRUE(scene.rows[0]->hasValidWord);
  EXPECT_EQ(scene.deck->GetActiveCard()->CardLetters(), "T");
  EXPECT_TRUE(scene.deck->activeCardGui->cardObjectShown);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A hammer blow is a turn of its own that scores what is left on the row but closes the way back,
// so no undo participant may remain afterwards.
TEST(BoardFlow, AHammerRescoresTheRowAndCannotBeUndone) {
  Level level = testing_support::OverrideLevel({"S", "C", "A", "T", "E", "O"}, {5});
  level.winCondition_wordCount = 9;
  level.winCondition_vorna = true;
  testing_support::BoardScene scene(level);
  ASSERT_TRUE(scene.Start());
  for (int i = 0; i < 4; ++i) {
    // S, SC and SCA make no word, so SCAT is the first to score.
    scene.Tap(scene.Box(0, i));
    scene.Settle();
  }
  ASSERT_EQ(scene.rows[0]->GetWord(), "SCAT");
  const int streak = scene.streak->streakCount;
  // The first card of SCAT goes: CAT is scored as a new word.
  scene.Box(0, 0)->HammerBox();
  scene.Settle();
  EXPECT_EQ(scene.words->wordListText, "SCAT, CAT");
  EXPECT_EQ(scene.goals->GetGoal(FULL)->GetGoalAmount(), 3);
  // Both words keep their points: SCAT gives 4 * (1 + 3 + 1 + 2) = 28 and CAT gives 3 * (3 + 1 +
  // 2) = 18, together 46.
  EXPECT_EQ(scene.score->currentScore, 4 * 7 + 3 * 6);
  EXPECT_EQ(scene.undo->GetCount(), 0);
  // A blow that leaves a gap loses the word without breaking the streak.
  scene.Box(0, 2)->HammerBox();
  scene.Settle();
  // Without the A, C and T stand apart. FULL falls to 0, while the streak keeps the step it gained
  // from CAT.
  EXPECT_FALSE(scene.rows[0]->hasValidWord);
  EXPECT_EQ(scene.goals->GetGoal(FULL)->GetGoalAmount(), 0);
  EXPECT_EQ(scene.streak->streakCount, streak + 1);
  EXPECT_EQ(scene.undo->GetCount(), 0);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(BoardFlow, APlayerDragsTheFaceUpCardOntoABox) {
  Level level = testing_support::OverrideLevel({"C", "A", "T", "S"}, {5});
  level.winCondition_wordCount = 2;
  testing_support::BoardScene scene(level);
  scene.PlaceOnCanvas();
  ASSERT_TRUE(scene.Start());
  // Read once while the card is at rest, because during a drag or a flight home its centre would
  // be somewhere else.
  const engine::Vector2 faceUp =
      engine::RectTransformUtility::WorldCenter(scene.deck->activeCardGui->transform()).xy();
  auto centreOf = [&](int box) {
    return engine::RectTransformUtility::WorldCenter(scene.Box(0, box)->transform()).xy();
  };
  // The card rides one unit (120 px here) above the finger.
  const engine::Vector2 lift{0, 120};

  // The card's position decides where it lands, not the finger's, so the finger has to stop 120 px
  // below the box centre.
  scene.app().Drag(faceUp, centreOf(1) - lift);
  scene.Settle();
  EXPECT_EQ(scene.Box(0, 1)->GetCard()->CardLetters(), "C");
  EXPECT_FALSE(scene.dragging);
  EXPECT_EQ(scene.deck->GetActiveCard()->CardLetters(), "A");

  // Dropped outside every box: the card flies home and nothing is placed.
  scene.app().Drag(faceUp, {900, 300});
  // Right after the drop the card is still on its way back, so the face-up card stays hidden until
  // the flight ends.
  EXPECT_FALSE(scene.deck->activeCardGui->cardObjectShown);
  scene.Settle();
  EXPECT_TRUE(scene.deck->activeCardGui->cardObjectShown);
  EXPECT_EQ(scene.Box(0, 0)->GetCard(), nullptr);
  EXPECT_EQ(scene.deck->GetActiveCard()->CardLetters(), "A");
  EXPECT_FALSE(scene.dragging);
  // Drag flag and click blocker must both be released after a failed drop, or the next drag would
  // not start.
  EXPECT_FALSE(scene.clickBlocker);

  // Dropped on a refused box (C on C): refused, the face-up card stays.
  scene.Box(0, 2)->AddToLock(1);
  // Box 2 is empty and the card in hand is A, so it is the lock that refuses the drop.
  scene.app().Drag(faceUp, centreOf(2) - lift);
  scene.Settle();
  EXPECT_EQ(scene.rejections, 1);
  // A refused drop leaves nothing behind in the box, and the same card can be played again.
  EXPECT_EQ(scene.Box(0, 2)->GetCard(), nullptr);
  EXPECT_EQ(scene.deck->GetActiveCard()->CardLetters(), "A");
}

}  // namespace
}  // namespace game
