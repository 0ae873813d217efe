/*
 * Checks how goal boxes count, fill and show that they are met, on small one-row levels built as
 * JSON. A single tap drops the deck's first card into the row's gap and completes a word; the
 * tests then watch the boxes over frames. Boxes touched by the same word take turns from the left,
 * 0.3 s apart, through the static list in GoalBoxOrderHelper, which has to be empty again before
 * the next word or board. Helpers reach the boxes through GoalManager's current instance, so they
 * work once a level is playing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/goals/GoalManager.h"
#include "board/turn/ScoreManager.h"
#include "board/turn/UndoManager.h"
#include "engine/core/Time.h"
#include "level/presentation/GoalBox.h"
#include "level/presentation/GoalBoxOrderHelper.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// A downloaded level of one row with a gap: the deck's first card fills it.
std::string OneRowLevel(const std::string& cards, const std::string& deck, const std::string& goals) {
  // The number of spaces is the number of commas plus one, so a card object here may hold a single
  // key. C, A, null has two commas and gives three spaces; a second key in a card would add a
  // comma and a space too many.
  return R"({"levelId":902,)" + goals + R"(,"deckOverride":[)" + deck +
         R"(],"rowDefinition":[{"spaceCount":)" +
         std::to_string(static_cast<int>(std::count(cards.begin(), cards.end(), ',')) + 1) +
         R"(,"startingCards":[)" + cards + R"(]}]})";
}

// The level data and the flag are static and must be set before the scene starts. Calling this
// again on the same fixture replaces the running level, which the last test relies on.
bool Play(GameSceneFixture& scene, const std::string& level) {
  LevelServices::downloadedLevelData = level;
  GameManager::testLevelPromptShown = true;
  return scene.Play(20);
}

// The index counts from the left and must name an existing box that really is a GoalBox, since the
// cast result is dereferenced unchecked. The box is looked up on each call, so after a new level
// it comes from the new manager.
GoalBox& Box(int index) {
  return *dynamic_cast<GoalBox*>(GoalManager::instance->goalBoxes[static_cast<std::size_t>(index)].get());
}
GoalBox& ScoreBox() { return *dynamic_cast<GoalBox*>(GoalManager::instance->scoreGoalBox.get()); }

// The goal's done look: the fill grown and put away, the badge in the goal's colour.
bool ShowsDone(const GoalBox& box) {
  // The badge counts as coloured when red and green match the goal's background exactly; blue and
  // alpha are not compared.
  const AnimatedGoalBox& look = *box.animatedGoalBox;
  const engine::Color mask = look.goalMaskAndFillGO->GetComponent<engine::Image>()->color();
  return box.checkMark->activeInHierarchy() && !box.goalTextValue->gameObject()->activeSelf() &&
         !look.FillShown() && mask.g == box.goalBgImageColor.g && mask.r == box.goalBgImageColor.r;
}

float Scale(const engine::Ref<engine::GameObject>& object) { return object->transform().localScale().x; }

// The row is C, A, gap, T, and R makes a word of four cards. So the 3-card goal must stay at 0/1
// while the other two move, and the undo must reverse both the met goal and the half-done one.
TEST(GoalBoxFlow, AFourCardWordFillsItsBoxesFromTheLeftAndAnUndoPutsTheCountsBack) {
  GameSceneFixture scene;
  ASSERT_TRUE(
      Play(scene, OneRowLevel(R"({"letter":"C"},{"letter":"A"},null,{"letter":"T"})", R"("R","S","E","N")",
                              R"("winCondition_3CardWordsCount":1,"winCondition_4CardWordsCount":1,)"
                              R"("winCondition_wordCount":2)")));
  EXPECT_EQ(scene.Goals(), (std::vector<std::string>{"3-CARD 0/1", "4-CARD 0/1", "WORDS 0/2"}));

  // CART: the 4-card box fills first and is met, the word count 0.3 s after it.
  scene.app.Tap(scene.Box(0, 2)->gameObject());
  float metAt = -1, countedAt = -1, pulse = 1;
  // The condition doubles as a recorder: it notes the first frame at which each box changed and
  // the largest scale seen. The negative start values mean "not seen yet", and the wait ends when
  // both times are known and the board is ready.
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        const float now = engine::Time::time;
        if (metAt < 0 && scene.Visible("ScoreBar/Goals/Goal1/Check")) metAt = now;
        if (countedAt < 0 && scene.Read("ScoreBar/Goals/Goal2/Text") == "1/2") countedAt = now;
        pulse = std::max(pulse, Scale(Box(2).animatedGoalBox->goalMaskAndFillGO));
        return metAt >= 0 && countedAt >= 0 && scene.Ready();
      },
      6.f));
  EXPECT_NEAR(countedAt - metAt, 0.3f, 0.04f);
  // The word count pulsed for its step; the 4-card goal played its done look.
  EXPECT_GT(pulse, 1.05f);
  scene.app.RunFor(1.f);
  EXPECT_EQ(scene.Goals(), (std::vector<std::string>{"3-CARD 0/1", "4-CARD done", "WORDS 1/2"}));
  EXPECT_TRUE(ShowsDone(Box(1)));
  EXPECT_FALSE(ShowsDone(Box(2)));
  // The bar holds the plain count, 1 for "1/2", not the fraction 0.5.
  EXPECT_EQ(Box(2).goalSlider->value(), 1.f);
  // Both boxes have taken their turn, so nothing is left to delay the next word's boxes.
  EXPECT_TRUE(GoalBoxOrderHelper::order.empty());

  UndoManager::instance->ExecuteUndo();
  scene.app.RunFor(1.f);
  EXPECT_EQ(scene.Goals(), (std::vector<std::string>{"3-CARD 0/1", "4-CARD 0/1", "WORDS 0/2"}));
  // The met look is taken away: the fill is back and shrunk, the bar empty.
  EXPECT_TRUE(Box(1).animatedGoalBox->FillShown());
  // The fill must be back but at scale zero; at full size the goal would still look met with its
  // count at 0/1.
  EXPECT_EQ(Scale(Box(1).animatedGoalBox->goalFillRT), 0.f);
  EXPECT_EQ(Box(1).goalSlider->value(), 0.f);
}

// One goal kind with a row that a single card completes, so one tap meets the goal and wins the
// level.
struct GoalCase {
  const char* name;
  std::string goals;
  std::string cards;  // one row; the deck's first card fills its gap
  std::string deck;
  // The goal texts expected before the tap, from the left.
  std::vector<std::string> before;
  int box;  // the goal's box from the left
};

TEST(GoalBoxFlow, EachGoalKindShowsItsCountAndItsDoneLookWhenItIsMet) {
  const std::string cat = R"({"letter":"C"},{"letter":"A"},null)";
  // Rows differ in length because the card-count goals need words of exactly that many cards. The
  // full-board goal is a plain flag in the JSON, yet its text shows a target of 3 on this
  // three-box row.
  const std::vector<GoalCase> cases = {
      {"3-card words", R"("winCondition_3CardWordsCount":1)", cat, R"("T","S","E")", {"3-CARD 0/1"}, 0},
      {"4-card words",
       R"("winCondition_4CardWordsCount":1)",
       R"({"letter":"C"},{"letter":"A"},null,{"letter":"T"})",
       R"("R","S","E")",
       {"4-CARD 0/1"},
       0},
      {"5-card words",
       R"("winCondition_5CardWordsCount":1)",
       R"({"letter":"H"},{"letter":"O"},{"letter":"U"},null,{"letter":"E"})",
       R"("S","T","E")",
       {"5-CARD 0/1"},
       0},
      {"6-card words",
       R"("winCondition_6CardWordsCount":1)",
       R"({"letter":"P"},{"letter":"L"},{"letter":"A"},{"letter":"N"},null,{"letter":"T"})",
       R"("E","S","R")",
       {"6-CARD 0/1"},
       0},
      {"words", R"("winCondition_wordCount":1)", cat, R"("T","S","E")", {"WORDS 0/1"}, 0},
      {"a streak", R"("winCondition_streakCount":1)", cat, R"("T","S","E")", {"STREAK 0/1"}, 0},
      {"a full board", R"("winCondition_vorna":true)", cat, R"("T","S","E")", {"VORNA 0/3"}, 0},
  };
  for (const GoalCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case, so a win in one cannot carry over into the next.
    GameSceneFixture scene;
    ASSERT_TRUE(Play(scene, OneRowLevel(c.cards, c.deck, c.goals)));
    EXPECT_EQ(scene.Goals(), c.before);
    // The gap the deck's first card fills.
    int at = 0;
    // Each closing brace before the null is one card to the left of the gap, so the count is the
    // gap's index: H, O, U, null, E gives 3, and C, A, null gives 2.
    for (std::size_t from = 0; c.cards.compare(from, 4, "null") != 0 && from < c.cards.size(); ++from)
      at += c.cards[from] == '}' ? 1 : 0;
    scene.app.Tap(scene.Box(0, at)->gameObject());
    // The result of this wait is not checked here; the won status is asserted after the extra
    // second, which gives the done look time to finish.
    scene.app.RunUntil([&] { return scene.gm().GetWonStatus(); }, 6.f);
    scene.app.RunFor(1.f);
    EXPECT_TRUE(scene.gm().GetWonStatus());
    EXPECT_TRUE(ShowsDone(Box(c.box)));
  }
}

// Follows the order of events: the target stays up when the word lands and while the score ticks,
// and gives way to the done look once the ticking has ended.
TEST(GoalBoxFlow, TheScoreBoxFillsWhenThePointsAreCountedAndShowsItsTargetUntilThen) {
  GameSceneFixture scene;
  ASSERT_TRUE(Play(scene, OneRowLevel(R"({"letter":"C"},{"letter":"A"},null)", R"("T","S","E")",
                                      R"("winCondition_score":5)")));
  EXPECT_EQ(scene.ScoreGoal(), "Goal: 5");
  scene.app.Tap(scene.Box(0, 2)->gameObject());
  // Not before the HUD has counted the word up.
  ASSERT_TRUE(scene.app.RunUntil([&] { return ScoreManager::instance->scoreIsTickingUp; }, 3.f));
  EXPECT_EQ(scene.ScoreGoal(), "Goal: 5");
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.ScoreGoal() == "done"; }, 3.f));
  EXPECT_FALSE(ScoreManager::instance->scoreIsTickingUp);
  scene.app.RunFor(1.f);
  EXPECT_TRUE(ShowsDone(ScoreBox()));
}

// The order list is static and outlives a level. Entries left in it by the abandoned board would
// make the new board's first box wait behind boxes that are gone.
TEST(GoalBoxFlow, LeavingTheLevelWhileItsBoxesWaitLeavesTheNextBoardToFillFromTheLeft) {
  GameSceneFixture scene;
  const std::string level = OneRowLevel(R"({"letter":"C"},{"letter":"A"},null)", R"("T","S","E","N")",
                                        R"("winCondition_3CardWordsCount":2,"winCondition_wordCount":2)");
  ASSERT_TRUE(Play(scene, level));
  scene.app.Tap(scene.Box(0, 2)->gameObject());
  // The word's boxes have marked themselves and wait for the next frame: the level goes now.
  ASSERT_TRUE(scene.app.RunUntil([] { return !GoalBoxOrderHelper::order.empty(); }, 3.f));
  ASSERT_TRUE(Play(scene, level));
  EXPECT_EQ(scene.Goals(), (std::vector<std::string>{"3-CARD 0/2", "WORDS 0/2"}));
  scene.app.Tap(scene.Box(0, 2)->gameObject());
  float firstAt = -1, secondAt = -1, wordAt = -1;
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        const float now = engine::Time::time;
        // Takes the moment the list first holds an entry as the start of the word. A leftover
        // entry would set this on the first frame, long before the first box fills, and fail the
        // 0.1 s check below.
        if (wordAt < 0 && !GoalBoxOrderHelper::order.empty()) wordAt = now;
        if (firstAt < 0 && scene.Read("ScoreBar/Goals/Goal0/Text") == "1/2") firstAt = now;
        if (secondAt < 0 && scene.Read("ScoreBar/Goals/Goal1/Text") == "1/2") secondAt = now;
        return firstAt >= 0 && secondAt >= 0;
      },
      6.f));
  // The leftmost box fills at once, the next one 0.3 s later, as on any board.
  EXPECT_LT(firstAt - wordAt, 0.1f);
  EXPECT_NEAR(secondAt - firstAt, 0.3f, 0.04f);
}

}  // namespace
}  // namespace game
