// A tap on a goal box above the board explains its goal; the next tap anywhere puts it away.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/goals/GoalManager.h"
#include "level/presentation/GoalBox.h"
#include "level/presentation/GoalBoxOrderHelper.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

const std::string kCat = R"({"letter":"C"},{"letter":"A"},null)";

// A downloaded level of one row with a gap; the deck's first card fills it.
std::string OneRowLevel(const std::string& goals, const std::string& cards = kCat,
                        const std::string& rowExtra = "") {
  const int spaces = static_cast<int>(std::count(cards.begin(), cards.end(), ',')) + 1;
  return R"({"levelId":903,)" + goals +
         R"(,"deckOverride":["T","S","E","N","R"],"rowDefinition":[{"spaceCount":)" + std::to_string(spaces) +
         rowExtra + R"(,"startingCards":[)" + cards + R"(]}]})";
}

bool Play(GameSceneFixture& scene, const std::string& level) {
  LevelServices::downloadedLevelData = level;
  GameManager::testLevelPromptShown = true;
  return scene.Play(20);
}

constexpr const char* kGoalText = "GoalDescription/Description/Hanger/Box/Text";
constexpr const char* kScoreText = "GoalDescription/ScoreDescription/Hanger/Box/Text";

// The canvas rect of an object as the player sees it.
engine::Rect OnScreen(engine::GameObject* object) { return object->transform().worldRect(); }

TEST(GoalDescriptionFlow, TappingEachGoalsBoxExplainsThatGoalUnderItAndAnyTapPutsItAway) {
  const struct {
    const char* goals;
    std::string rowExtra;
    const char* says;  // what the player reads in the popup
  } cases[] = {
      {R"("winCondition_3CardWordsCount":1)", "", "exactly 3 cards"},
      {R"("winCondition_4CardWordsCount":1)", "", "exactly 4 cards"},
      {R"("winCondition_5CardWordsCount":1)", "", "exactly 5 cards"},
      {R"("winCondition_6CardWordsCount":1)", "", "exactly 6 cards"},
      {R"("winCondition_wordCount":2)", "", "of any length"},
      {R"("winCondition_streakCount":2)", "", "in a row"},
      {R"("winCondition_vorna":true)", "", "every letter box"},
      {R"("winCondition_wordsInRows":true)", R"(,"winCondition_wordsInRowCount":2)", "beside each row"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.goals);
    GameSceneFixture scene;
    ASSERT_TRUE(Play(scene, OneRowLevel(c.goals, kCat, c.rowExtra)));
    EXPECT_FALSE(scene.Visible(kGoalText));
    engine::GameObject* box = scene.Find("ScoreBar/Goals/Goal0");
    ASSERT_TRUE(scene.Visible("ScoreBar/Goals/Goal0"));
    scene.app.Tap(box);
    ASSERT_TRUE(scene.Visible(kGoalText));
    EXPECT_NE(scene.Read(kGoalText).find(c.says), std::string::npos) << scene.Read(kGoalText);
    EXPECT_FALSE(scene.Visible(kScoreText));
    // It hangs under the tapped box, its point on the box's middle, and the panel fits its text.
    const engine::Rect boxRect = OnScreen(box);
    const engine::Rect tip = OnScreen(scene.Find("GoalDescription/Description/Tip"));
    const engine::Rect panel = OnScreen(scene.Find("GoalDescription/Description/Hanger/Box"));
    const engine::Rect text = OnScreen(scene.Find(kGoalText));
    EXPECT_NEAR(tip.center().x, boxRect.center().x, 1.f);
    EXPECT_LE(tip.yMax(), boxRect.yMin() + 6);
    EXPECT_LE(panel.yMax(), tip.yMin() + 6);
    EXPECT_GE(panel.xMin(), 0.f);
    EXPECT_LE(panel.xMax(), 1080.f);
    EXPECT_GE(panel.height, text.height);
    EXPECT_LE(panel.yMin(), text.yMin());

    // The next tap, on the board, only closes it; the one after plays the card.
    scene.app.Tap(scene.Box(0, 2)->gameObject());
    EXPECT_FALSE(scene.Visible(kGoalText));
    EXPECT_FALSE(scene.Visible("GoalDescription/Closer"));
    EXPECT_EQ(scene.Box(0, 2)->GetCard(), nullptr);
    scene.TapBox(0, 2);
    ASSERT_NE(scene.Box(0, 2)->GetCard(), nullptr);
    EXPECT_EQ(scene.Box(0, 2)->GetCard()->CardLetters(), "T");
  }
}

TEST(GoalDescriptionFlow, TheScoreGoalHasItsOwnDescriptionUnderItsBox) {
  GameSceneFixture scene;
  ASSERT_TRUE(Play(scene, OneRowLevel(R"("winCondition_score":5,"winCondition_wordCount":1)")));
  scene.app.Tap(scene.Find("ScoreBar/ScoreGoal"));
  ASSERT_TRUE(scene.Visible(kScoreText));
  EXPECT_EQ(scene.Read(kScoreText), "Score this many points before the deck runs out.");
  EXPECT_FALSE(scene.Visible(kGoalText));
  const engine::Rect panel = OnScreen(scene.Find("GoalDescription/ScoreDescription/Hanger/Box"));
  const engine::Rect box = OnScreen(scene.Find("ScoreBar/ScoreGoal"));
  EXPECT_GE(panel.xMin(), 0.f);
  EXPECT_LT(panel.yMax(), box.yMin());
  EXPECT_NEAR(OnScreen(scene.Find("GoalDescription/ScoreDescription/Tip")).center().x, box.center().x, 1.f);
  scene.app.TapAt({900, 1000});
  EXPECT_FALSE(scene.Visible(kScoreText));

  // Then the words goal beside it: only its own popup opens.
  scene.app.Tap(scene.Find("ScoreBar/Goals/Goal0"));
  EXPECT_TRUE(scene.Visible(kGoalText));
  EXPECT_FALSE(scene.Visible(kScoreText));
}

TEST(GoalDescriptionFlow, ThePopupMovesToTheNextBoxTappedAndStaysOnScreenAtTheRightEdge) {
  GameSceneFixture scene;
  ASSERT_TRUE(Play(scene, OneRowLevel(R"("winCondition_3CardWordsCount":1,"winCondition_wordCount":2)")));
  scene.app.Tap(scene.Find("ScoreBar/Goals/Goal0"));
  EXPECT_NE(scene.Read(kGoalText).find("exactly 3 cards"), std::string::npos);
  // While it shows, a tap on the other box goes to the closer.
  scene.app.Tap(scene.Find("ScoreBar/Goals/Goal1"));
  EXPECT_FALSE(scene.Visible(kGoalText));
  scene.app.Tap(scene.Find("ScoreBar/Goals/Goal1"));
  EXPECT_NE(scene.Read(kGoalText).find("of any length"), std::string::npos);
  const engine::Rect box = OnScreen(scene.Find("ScoreBar/Goals/Goal1"));
  EXPECT_NEAR(OnScreen(scene.Find("GoalDescription/Description/Tip")).center().x, box.center().x, 1.f);
  const engine::Rect panel = OnScreen(scene.Find("GoalDescription/Description/Hanger/Box"));
  EXPECT_LE(panel.xMax(), 1080.f);
  EXPECT_GT(panel.xMin(), 0.f);
}

TEST(GoalDescriptionFlow, ATapWhileAWordsBoxesFillIsTakenByTheBoardCoverAndTheFillPlaysOn) {
  GameSceneFixture scene;
  ASSERT_TRUE(Play(scene, OneRowLevel(R"("winCondition_3CardWordsCount":1,"winCondition_wordCount":3)")));
  auto& cards = *dynamic_cast<GoalBox*>(GoalManager::instance->goalBoxes[0].get());
  const engine::Transform& badge = cards.animatedGoalBox->goalMaskAndFillGO->transform();
  scene.app.Tap(scene.Box(0, 2)->gameObject());  // CAT
  ASSERT_TRUE(scene.app.RunUntil([&] { return badge.localScale().x > 1.05f; }, 3.f));
  // The board waits for the word's show, its goal boxes too: the tap opens nothing, now or later.
  scene.app.Tap(scene.Find("ScoreBar/Goals/Goal0"));
  EXPECT_FALSE(scene.Visible(kGoalText));
  ASSERT_TRUE(scene.WaitForTurn());
  scene.app.RunFor(1.f);
  EXPECT_FALSE(scene.Visible(kGoalText));
  EXPECT_FALSE(scene.Visible("GoalDescription/Closer"));
  EXPECT_EQ(scene.Goals(), (std::vector<std::string>{"3-CARD done", "WORDS 1/3"}));
  EXPECT_EQ(badge.localScale().x, 1.f);
  // Once the show is over, the met goal's box explains itself like any other.
  scene.app.Tap(scene.Find("ScoreBar/Goals/Goal0"));
  EXPECT_NE(scene.Read(kGoalText).find("exactly 3 cards"), std::string::npos);
}

TEST(GoalDescriptionFlow, AGoalWithoutADescriptionOpensNothing) {
  GameSceneFixture scene;
  ASSERT_TRUE(Play(scene, OneRowLevel(R"("winCondition_wordCount":2)")));
  GoalManager::instance->SetGoalDescriptions(R"({"WORD3":"Three."})");
  scene.app.Tap(scene.Find("ScoreBar/Goals/Goal0"));
  EXPECT_FALSE(scene.Visible(kGoalText));
  EXPECT_FALSE(scene.Visible("GoalDescription/Closer"));
  scene.TapBox(0, 2);
  ASSERT_NE(scene.Box(0, 2)->GetCard(), nullptr);
  EXPECT_EQ(scene.Box(0, 2)->GetCard()->CardLetters(), "T");
}

}  // namespace
}  // namespace game
