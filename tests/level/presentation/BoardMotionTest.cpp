/*
 * Plays one fixed board and samples scales, angles and positions frame by frame, to prove that
 * cards and goal dots really move and then return to rest. Peaks last a few frames, so the tests
 * gather the largest and smallest values inside the RunUntil condition and judge them afterwards.
 * Play stages the board for all of them, and its prefs and level must be written before the scene
 * loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/cards/CardGui.h"
#include "engine/media/ParticleSystem.h"
#include "platform/settings/SettingsStore.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// CA_T over a row goal of three words, a plain row of three boxes with a goal of two, and a
// row with no goal: the deck's R fills the gap (CART) first.
constexpr const char* kRowGoalLevel = R"({"levelId":903,"winCondition_wordsInRows":true,
  "deckOverride":["R","S","E","N","T","O"],
  "rowDefinition":[
    {"spaceCount":4,"winCondition_wordsInRowCount":3,"startingCards":[
      {"letter":"C"},{"letter":"A"},null,{"letter":"T"}]},
    {"spaceCount":3,"winCondition_wordsInRowCount":2},
    {"spaceCount":3,"winCondition_wordsInRowCount":0}]})";

// Returns the fixture's result so that the caller can assert it and stop when the level did not
// start.
bool Play(GameSceneFixture& scene) {
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::Prefs::SetString("Items", "100=2");  // two undos
  LevelServices::downloadedLevelData = kRowGoalLevel;
  GameManager::testLevelPromptShown = true;
  return scene.Play(19);  // below the level of the power-up offers
}

// Row and box count from zero: BoxPath(0, 2) is "Board/Row0/Boxes/Box2", the gap in CA_T.
std::string BoxPath(int row, int box) {
  return "Board/Row" + std::to_string(row) + "/Boxes/Box" + std::to_string(box);
}

// Euler angles come back as 0 to 360, so a tilt of -5 reads as 355; this turns it back into -5,
// and a minimum then finds the tilt. It corrects a single turn, so the input must lie within that
// range.
float SignedAngle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

// The comparison is exact on purpose: a motion has to finish on its end values, since a tiny
// leftover would add up over many placements.
bool AtRest(const engine::Transform& t) {
  const engine::Vector3 s = t.localScale();
  return s.x == 1.f && s.y == 1.f && SignedAngle(t.localEulerZ()) == 0.f;
}

TEST(BoardMotion, APlacedCardPunchesInItsBoxAndSettlesAtRest) {
  GameSceneFixture scene;
  ASSERT_TRUE(Play(scene));
  // The card object is there even while the box is empty, so it can be fetched before the tap and
  // watched through the landing.
  engine::GameObject* card = scene.Find(BoxPath(0, 2) + "/Card");
  ASSERT_NE(card, nullptr);
  scene.app.Tap(scene.Box(0, 2)->gameObject());
  ASSERT_TRUE(
      scene.app.RunUntil([&] { return scene.Read(BoxPath(0, 2) + "/Card/Face/Letters") == "R"; }, 2.f));
  float biggest = 0, smallest = 9;
  // The condition is false on purpose, so the loop samples the whole 0.6 s; its result says
  // nothing and is not checked.
  scene.app.RunUntil(
      [&] {
        biggest = std::max(biggest, card->transform().localScale().x);
        smallest = std::min(smallest, card->transform().localScale().x);
        return false;
      },
      0.6f);
  EXPECT_GT(biggest, 1.5f) << "the card swells as it lands";
  EXPECT_LT(smallest, 1.f) << "and springs back past its size";
  EXPECT_TRUE(AtRest(card->transform()));
}

TEST(BoardMotion, AScoredWordsCardsPopWithSmokeAndLightAndComeBackToRest) {
  GameSceneFixture scene;
  ASSERT_TRUE(Play(scene));
  engine::Vector3 rest[4];
  // The resting places are taken before the tap, because the lift is measured against them and
  // must come back to exactly these heights.
  for (int i = 0; i < 4; ++i) rest[i] = scene.Find(BoxPath(0, i) + "/Card/Face")->transform().localPosition();
  scene.app.Tap(scene.Box(0, 2)->gameObject());

  float grown[4] = {}, turned[4] = {}, lifted[4] = {};
  int smoke = 0, light = 0;
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        for (int i = 0; i < 4; ++i) {
          const engine::Transform& face = scene.Find(BoxPath(0, i) + "/Card/Face")->transform();
          grown[i] = std::max(grown[i], face.localScale().x);
          turned[i] = std::min(turned[i], SignedAngle(face.localEulerZ()));
          lifted[i] = std::max(lifted[i], face.localPosition().y - rest[i].y);
          // This is the highest count seen in one box at one moment, not a sum over the four
          // boxes.
          smoke = std::max(smoke, scene.Box(0, i)->poof->particleCount());
          light = std::max(light, scene.Box(0, i)->lightPulse->particleCount());
        }
        // The scene may still be ready just after the tap. Waiting until the last card has grown
        // past 1 keeps the loop from ending before the pop has reached it.
        return grown[3] > 1.f && scene.Ready();
      },
      6.f));
  // The turn comes back before the effects are over, so the particles get extra time to die out.
  scene.app.RunFor(1.5f);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(grown[i], 1.5f, 0.02f);
    EXPECT_NEAR(turned[i], -5.f, 0.1f);
    EXPECT_NEAR(lifted[i], 5.f, 0.1f);
    const engine::Transform& face = scene.Find(BoxPath(0, i) + "/Card/Face")->transform();
    EXPECT_TRUE(AtRest(face));
    EXPECT_EQ(face.localPosition().y, rest[i].y);
    EXPECT_FALSE(scene.Box(0, i)->poof->IsAlive()) << "the smoke has cleared";
    EXPECT_FALSE(scene.Box(0, i)->lightPulse->IsAlive());
  }
  EXPECT_GT(smoke, 3);
  EXPECT_GT(light, 0);
  EXPECT_EQ(scene.Read(BoxPath(0, 2) + "/Card/Face/Letters"), "R") << "the word stays on the board";
}

// Which of a row's dots the player sees, and which of them are lit: "oo." is three dots, two lit.
std::string Dots(const GameSceneFixture& scene, int row) {
  // Tries six dot names and skips the hidden ones, so the length of the string is the row's goal:
  // three words with one found gives "o..".
  std::string shown;
  for (int i = 0; i < 6; ++i) {
    const std::string dot = "Board/Row" + std::to_string(row) + "/RowGoal/Dots/Dot" + std::to_string(i);
    if (scene.Visible(dot)) shown += scene.Visible(dot + "/Lit") ? "o" : ".";
  }
  return shown;
}

TEST(BoardMotion, RowGoalsShowADotPerWordThatLightsAsTheRowScoresAndGoesOutOnUndo) {
  GameSceneFixture scene;
  ASSERT_TRUE(Play(scene));
  EXPECT_EQ(Dots(scene, 0), "...");
  EXPECT_EQ(Dots(scene, 1), "..");
  EXPECT_FALSE(scene.Visible("Board/Row2/RowGoal")) << "a row with no goal shows none";
  EXPECT_FALSE(scene.Visible("Board/Row0/RowGoal/Box")) << "no count text beside the dots";

  scene.app.Tap(scene.Box(0, 2)->gameObject());
  engine::GameObject* lit = scene.Find("Board/Row0/RowGoal/Dots/Dot0/Lit");
  float biggest = 0;
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        // Ignores the scale while the mark is inactive, so that the peak comes from the visible
        // pop.
        if (lit->activeSelf()) biggest = std::max(biggest, lit->transform().localScale().x);
        return scene.Ready();
      },
      6.f));
  scene.app.RunFor(0.7f);
  EXPECT_EQ(Dots(scene, 0), "o..");
  EXPECT_GT(biggest, 1.05f) << "the mark overshoots as it pops in";
  EXPECT_EQ(lit->transform().localScale().x, 1.f);

  // The undo takes the word back: the dot shrinks away, then is hidden.
  scene.TapButton("PowerupBar/UndoButton");
  bool shrinkingInSight = false;
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        // Both conditions must hold in the same frame: the dot still counts as lit while its mark
        // is under half size. A mark that was simply switched off would never meet them.
        shrinkingInSight |= Dots(scene, 0) == "o.." && lit->transform().localScale().x < 0.5f;
        return !lit->activeSelf();
      },
      3.f));
  EXPECT_TRUE(shrinkingInSight);
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_EQ(Dots(scene, 0), "...");
  // The mark stays at scale zero while hidden, so lighting it again has to bring it back to 1,
  // which the last line checks.
  EXPECT_EQ(lit->transform().localScale().x, 0.f);

  // Placed again: the same dot lights again and stays lit.
  scene.TapBox(0, 2);
  scene.app.RunFor(0.7f);
  EXPECT_EQ(Dots(scene, 0), "o..");
  EXPECT_EQ(lit->transform().localScale().x, 1.f);
}

}  // namespace
}  // namespace game
