/*
 * Plays the deck inside a full board scene: dealing down to nothing, cards added by continues and
 * rewarded videos, power-ups, and undos made under a tutorial. The face-up card is kept apart from
 * the cards still on the stack, so the deck's two size queries differ by one while a card is face
 * up. Service hooks and stored preferences are shared beyond one scene, so a test that installs a
 * local object must take it out again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/cards/CardGui.h"
#include "board/cards/GameDeck.h"
#include "board/rows/LetterBox.h"
#include "board/turn/UndoManager.h"
#include "platform/settings/SettingsStore.h"
#include "tests/board/BoardScene.h"

namespace game {
namespace {

using testing_support::BoardScene;
using testing_support::QuietTutorial;

// A level that is not won at its first deal (a level without goals is).
Level OverrideLevel(std::vector<std::string> deck, std::vector<int> rows) {
  Level level = testing_support::OverrideLevel(std::move(deck), std::move(rows));
  level.winCondition_wordCount = 9;
  return level;
}

TEST(GameDeck, DealsCountsAndStackPictures) {
  BoardScene scene(OverrideLevel({"A", "B", "C", "D", "E"}, {5}));
  ASSERT_TRUE(scene.Start());
  GameDeck& deck = *scene.deck;
  EXPECT_EQ(deck.GetActiveCard()->CardLetters(), "A");
  EXPECT_EQ(deck.cardCountTxt, "4");
  // Includes the face-up card, while the count text and the side deck leave it out: five cards,
  // one dealt, four on the stack.
  EXPECT_EQ(deck.GetDeckSizeRemaining(), 5);
  EXPECT_EQ(deck.GetSideDeckRemaining(), 4);
  EXPECT_EQ(deck.deckSprite, "");  // 3 or more cards while the 3-card picture shows: nothing loaded
  deck.SetActiveCard(nullptr, false, false);
  // The stack goes from 4 to 3 to 2 cards, and the picture changes with the second deal.
  deck.SetActiveCard(nullptr, false, false);
  EXPECT_EQ(deck.deckSprite, "2cardStack");
  deck.deckSprite.clear();
  // Set by hand to match the 2-card picture, so the deal that leaves one card has to load the next
  // one.
  deck.currentImage = 2;
  deck.SetActiveCard(nullptr, false, false);
  EXPECT_EQ(deck.deckSprite, "1cardStack");
  bool noCards = false;
  // Deals the last card. The stack is empty and hidden, yet one card is still in play, so the
  // callback for running out must wait for the next deal.
  deck.SetActiveCard([&] { noCards = true; }, false, false);
  EXPECT_EQ(deck.cardCountTxt, "0");
  EXPECT_FALSE(deck.cardDeckShown);
  EXPECT_EQ(deck.GetDeckSizeRemaining(), 1);
  EXPECT_FALSE(noCards);
  deck.SetActiveCard([&] { noCards = true; }, false, false);
  EXPECT_TRUE(noCards);
  EXPECT_EQ(deck.GetActiveCard(), nullptr);

  // On a win the dealt card is not shown and still counts on the stack.
  deck.deckOfCards = {Card("A", 1, 1), Card("B", 1, 1), Card("C", 1, 1), Card("D", 1, 1)};
  deck.SetActiveCard(nullptr, true, false);
  EXPECT_EQ(deck.cardCountTxt, "4");
  EXPECT_FALSE(deck.activeCardGui->cardObjectShown);
}

TEST(GameDeck, ContinuesAppendTheirCards) {
  BoardScene scene(OverrideLevel({"A"}, {5}));
  ASSERT_TRUE(scene.Start());
  GameDeck& deck = *scene.deck;
  int drawn = 0;
  auto after = [&] { ++drawn; };
  // The level's single card is already face up, so the stack starts at 0 and the default count
  // brings it to 5.
  deck.AddAdditionalCards(after, 0);
  EXPECT_EQ(deck.deckOfCards.size(), 5u);
  platform::Prefs::SetInt("ContinueCardCount", 7);
  // The second argument comes on top of the stored count: 7 + 2 = 9, which takes 5 cards to 14.
  deck.AddAdditionalCards(after, 2);
  EXPECT_EQ(deck.deckOfCards.size(), 14u);
  platform::Prefs::SetInt("ContinueCardCount", 500);  // more than the generator makes
  // The generator stops at 40 cards, so 14 becomes 54 and not 514.
  deck.AddAdditionalCards(after, 0);
  EXPECT_EQ(deck.deckOfCards.size(), 54u);
  EXPECT_EQ(drawn, 3);

  struct Step {
    int video;
    bool remainder;
    std::size_t appended;
  };
  // Videos 1, 2 and 3 append 2, 1 and 2 cards. With the remainder flag a step appends what its
  // successors would have given as well: video 1 gives 3 and video 2 gives 2, so the first three
  // sequences each end at five cards.
  for (const std::vector<Step>& continueSteps :
       {std::vector<Step>{{1, false, 2}, {2, false, 1}, {3, false, 2}},
        std::vector<Step>{{1, false, 2}, {1, true, 3}},
        std::vector<Step>{{1, false, 2}, {2, false, 1}, {2, true, 2}},
        std::vector<Step>{{2, false, 1}, {3, true, 2}}}) {
    for (const Step& step : continueSteps) {
      const std::size_t before = deck.deckOfCards.size();
      deck.AddAdditionalRewardedCards(after, step.video, step.remainder);
      EXPECT_EQ(deck.deckOfCards.size() - before, step.appended) << step.video << step.remainder;
    }
  }
}

TEST(GameDeck, FaceUpPowerUpsAndTheTutorialMultiplier) {
  BoardScene scene(OverrideLevel({"A", "B", "C"}, {5}));
  ASSERT_TRUE(scene.Start());
  GameDeck& deck = *scene.deck;
  scene.Tap(scene.Box(0, 0));
  scene.Settle();
  ASSERT_GT(scene.undo->GetCount(), 0);
  deck.WordBuffPowerUp();
  EXPECT_TRUE(deck.CheckForWordMultiplier());
  EXPECT_EQ(scene.undo->GetCount(), 0);  // not undone, and the turn before is out of reach
  deck.AddWildCard(Card("Z", 2, 3));
  // The wild card keeps its letter but loses both multipliers.
  EXPECT_EQ(*deck.GetActiveCard(), Card("Z", 1, 1));
  deck.Level16TutMultiplier(2);
  // A was played and the wild card took the place of B, so C is the one card left on the stack and
  // gets the double.
  EXPECT_EQ(deck.deckOfCards.front(), Card("C", 2, 1));
  deck.ReplaceCardInDeck(Card("Q", 1, 1), 5);  // out of range: logged, nothing changes
  EXPECT_EQ(deck.deckOfCards.size(), 1u);
  // A trim to zero still leaves the count at 1.
  deck.TrimDeckTo(0);
  EXPECT_EQ(deck.cardCountTxt, "1");
  deck.DestroyDeck();
  // The face-up card goes too, since this size includes it.
  EXPECT_EQ(deck.GetDeckSizeRemaining(), 0);
  EXPECT_EQ(deck.cardCountTxt, "0");
}

TEST(UndoManager, TutorialUndosReportAndPayOnce) {
  // Keeps just the two undo events, so other tutorial steps reported during play do not disturb
  // the counts below.
  struct Tutorial final : QuietTutorial {
    std::vector<TutorialAdvanceEvent> events;
    void AdvanceStepPause(TutorialAdvanceEvent e) override {
      if (e == TutorialAdvanceEvent::UndoUsed || e == TutorialAdvanceEvent::UndoAdvancedDelay)
        events.push_back(e);
    }
  } tutorial;
  Level level = OverrideLevel({"A", "B", "C", "D"}, {5});
  level.levelNumber = 5;
  BoardScene scene(level);
  ASSERT_TRUE(scene.Start());
  int paid = 0;
  std::vector<ItemIDs> redeemed;
  BoardServices::SetRedeemAbility([&](ItemIDs id) {
    redeemed.push_back(id);
    ++paid;
    return true;
  });
  BoardServices::SetTutorial(&tutorial);
  scene.Tap(scene.Box(0, 0));
  scene.Settle();
  scene.undo->ExecuteUndo();
  // Under the tutorial this undo costs nothing and is reported at once, whereas
  // TutorialExecuteUndo pays and reports after its animation.
  EXPECT_EQ(paid, 0);
  ASSERT_EQ(tutorial.events.size(), 1u);
  EXPECT_EQ(tutorial.events[0], TutorialAdvanceEvent::UndoUsed);
  scene.Settle();
  scene.Tap(scene.Box(0, 1));
  scene.Settle();
  scene.undo->TutorialExecuteUndo();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(redeemed, std::vector<ItemIDs>{ItemIDs::Undo});
  EXPECT_EQ(tutorial.events.size(), 1u);  // the second report waits for the card to fly back
  scene.Settle();
  ASSERT_EQ(tutorial.events.size(), 2u);
  EXPECT_EQ(tutorial.events[1], TutorialAdvanceEvent::UndoAdvancedDelay);
  // The tutorial is a local of this test, so the shared pointer must be cleared before it goes out
  // of scope.
  BoardServices::SetTutorial(nullptr);
}

}  // namespace
}  // namespace game
