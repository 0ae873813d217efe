#include <gtest/gtest.h>

#include <string>

#include "board/rows/LetterBox.h"
#include "engine/core/Clock.h"
#include "engine/media/ParticleSystem.h"
#include "level/powerups/HammerSequence.h"
#include "platform/settings/SettingsStore.h"
#include "tests/level/GameSceneFixture.h"
#include "tests/support/GoldenShot.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// The game scene at the window's size, against its reference pictures.
class GoldenScreen : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::GoldenShot::Fit(); }
  void ExpectLooksLike(const std::string& name) {
    scene.app.RunFrames(1);  // the layout of the frame the state was reached in
    testing_support::GoldenShot::ExpectLooksLike(name);
  }

  GameSceneFixture scene;
  testing_support::GoldenShot shot;
};

TEST_F(GoldenScreen, LevelOneAtItsStart) {
  ASSERT_TRUE(scene.Play(1));
  scene.app.RunFor(1.f);
  ExpectLooksLike("level1_start");
}

TEST_F(GoldenScreen, LevelFourWithAScoredWordThenItsClearedDialog) {
  ASSERT_TRUE(scene.Play(4));
  scene.TapBox(0, 0);
  scene.TapBox(0, 1);
  // The word's points on their way up, its stars on their way to the score.
  scene.app.Tap(scene.Box(0, 2)->gameObject());
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.Read("ScorePopup0/Look/Number") == "18"; }, 3.f));
  scene.app.RunFor(0.3f);
  ExpectLooksLike("level4_word");
  ASSERT_TRUE(scene.WaitForTurn());
  ASSERT_EQ(scene.Score(), "18");
  scene.TapBox(1, 0);
  scene.TapBox(1, 2);
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.Visible("GoalsLevelClearedDialog"); }, 4.f));
  scene.app.RunFor(0.3f);  // the confetti falling over the dialog
  ExpectLooksLike("level4_cleared");
}

TEST_F(GoldenScreen, AScoredRowMidPopWithItsSmokeThenItsGoalDotLighting) {
  // CA_T over a row goal of three words, and a row of three with a goal of two.
  LevelServices::downloadedLevelData = R"({"levelId":903,"winCondition_wordsInRows":true,
    "deckOverride":["R","S","E","N","T","O"],"rowDefinition":[
      {"spaceCount":4,"winCondition_wordsInRowCount":3,"startingCards":[
        {"letter":"C"},{"letter":"A"},null,{"letter":"T"}]},
      {"spaceCount":3,"winCondition_wordsInRowCount":2}]})";
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(20));
  scene.app.Tap(scene.Box(0, 2)->gameObject());
  // The cards shrinking back, the smoke and the ring of light just out.
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.Box(0, 0)->poof->particleCount() > 0; }, 4.f));
  scene.app.RunFor(0.1f);
  ExpectLooksLike("row_word_pop");
  engine::GameObject* lit = scene.Find("Board/Row0/RowGoal/Dots/Dot0/Lit");
  ASSERT_TRUE(scene.app.RunUntil([&] { return lit->activeInHierarchy(); }, 4.f));
  scene.app.RunFor(0.25f);  // the gold mark overshooting as it pops in
  ExpectLooksLike("row_goal_dot");
}

TEST_F(GoldenScreen, TheHammerStrikingACard) {
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::Prefs::SetString("Items", "105=2");
  ASSERT_TRUE(scene.Play(17));
  scene.TapButton("PowerupBar/HammerButton");
  scene.app.RunFrames(2);
  scene.TapButton("Board/Row1/Boxes/Box0/HammerTarget");
  const HammerSequence* hammer = scene.gm().GetAnimatedHammer();
  ASSERT_TRUE(scene.app.RunUntil(
      [&] { return !hammer->PhaseLog().empty() && hammer->PhaseLog().back() == "HS - AnimateHammerImpact"; },
      6.f));
  scene.app.RunFor(0.05f);
  ExpectLooksLike("hammer_strike");
}

TEST_F(GoldenScreen, TheExtraCardsFlyingOntoTheOutOfCardsPile) {
  // A player who lost the last levels and has no continue videos: level 2's plain pile.
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::Prefs::SetInt("NumCoins", 500);
  platform::Prefs::SetInt("LossesInARow", 2);
  platform::Prefs::SetString("AdsEnabledToContinue", "false");
  ASSERT_TRUE(scene.Play(2));
  for (int card = 0; card < 40 && scene.DeckCount() != "0"; ++card) {
    scene.TapButton("DeckBar/SkipButton");
    scene.app.RunUntil([&] { return scene.Ready() || scene.gm().outOfCards; }, 6.f);
  }
  scene.TapButton("DeckBar/SkipButton");
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.FindActive("CardsToAddTrail") != nullptr; }, 8.f));
  scene.app.RunFor(0.45f);  // the "+5" card on its way down, shedding sparks
  ExpectLooksLike("out_of_cards_flight");
}

TEST_F(GoldenScreen, TheDailyAllDoneDialogWithItsCardsFlyingOntoThePile) {
  // A daily challenge whose day has used every continue: the deck runs out onto the all-done
  // dialog, its one key lit and the next go's cards arriving.
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::Prefs::SetInt("2026Mar7", 6);
  platform::Prefs::SetString("DatePowerupOfferSeen", engine::Clock::Now().ToStoredString());
  platform::Prefs::SetString("AdsEnabledToContinue", "false");
  LevelServices::mode = GameModes::Daily;
  GameManager::testLevelPromptShown = true;
  LevelServices::downloadedLevelData = R"({"levelId":904,"dailyChallengeDate":"20260307",
      "deckOverride":["T","S","E","N","O","R"],
      "rowDefinition":[{"spaceCount":3,"startingCards":[{"letter":"C"},{"letter":"A"},null]}]})";
  ASSERT_TRUE(scene.Play(30));
  for (int card = 0; card < 40 && scene.DeckCount() != "0"; ++card) {
    scene.TapButton("DeckBar/SkipButton");
    scene.app.RunUntil([&] { return scene.Ready() || scene.gm().outOfCards; }, 6.f);
  }
  scene.TapButton("DeckBar/SkipButton");
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.FindActive("CardsToAddTrail") != nullptr; }, 10.f));
  ASSERT_TRUE(scene.Visible("AllDoneDialog"));
  scene.app.RunFor(0.7f);  // the "+25" card on its way to the pile, shedding sparks
  ExpectLooksLike("all_done_cards");
}

}  // namespace
}  // namespace game
