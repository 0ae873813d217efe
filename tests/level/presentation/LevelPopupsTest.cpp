/*
 * Covers two helpers that work beside the board: the RevavedPanel word tip, and the hook that
 * plays a wild card for the tutorial. Owned items and boosts are written to the preferences and
 * static lists before Play, and the tests then follow the result through taps and frames. The tip
 * tests share one small level, so that the same first card can either win it or leave it open.
 */
#include <gtest/gtest.h>

#include "app/economy/BoostHelper.h"
#include "board/cards/WildCard.h"
#include "level/presentation/EventHelper.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// C A _ and one word to win: the deck deals T first, and CAT clears the level.
std::string OneWordLevel() {
  // The first row gets two cards for three spaces, so box 2 is the gap that T fills to win. The
  // empty second row is somewhere to put T without making a word.
  return R"({"levelNumber":31,"levelId":931,"winCondition_wordCount":1,
    "deckOverride":["T","Q","X","Z","J","V"],
    "rowDefinition":[
      {"spaceCount":3,"startingCards":[
        {"letter":"C","modifier":"","modifierRequirement":0},{"letter":"A","modifier":"","modifierRequirement":0}]},
      {"spaceCount":4}]})";
}

// Accepts either cleared dialog, so the caller need not know which one the level's goals bring up.
bool Cleared(const GameSceneFixture& scene) {
  return scene.FindActive("GoalsLevelClearedDialog") || scene.FindActive("NoGoalsLevelClearedDialog");
}

TEST(RevavedTipsPopup, SitsOnTheBackgroundWhilePlayingAndIsGoneWhenTheLevelIsWon) {
  GameSceneFixture scene;
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::Prefs::SetString("Items", "2=1");
  BoostHelper::boostList[ItemIDs::Revaved] = true;
  LevelServices::downloadedLevelData = OneWordLevel();
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(19));

  // The bare path must find nothing, while the same panel is found under Background: it has to be
  // moved there, not copied.
  EXPECT_EQ(scene.Find("RevavedPanel"), nullptr) << "moved off the board's layer";
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.Visible("Background/RevavedPanel/Word"); }, 3.f));
  EXPECT_EQ(scene.Read("Background/RevavedPanel/Word/Text"), "CAT");
  EXPECT_EQ(scene.Read("Background/RevavedPanel/Word/Caption"), "TRY");

  scene.TapBox(0, 2);
  EXPECT_TRUE(scene.gm().GetWonStatus());
  scene.app.RunFrames(2);
  // Looked for twice, just after the win and again once the dialog is up, so a tip that came back
  // in between would be caught.
  EXPECT_EQ(scene.Find("Background/RevavedPanel"), nullptr) << "no word tip over the win";
  ASSERT_TRUE(scene.app.RunUntil([&] { return Cleared(scene); }, 8.f));
  EXPECT_EQ(scene.Find("Background/RevavedPanel"), nullptr);
}

TEST(RevavedTipsPopup, WhileTheLevelIsOpenTheTipsStayAfterATurn) {
  GameSceneFixture scene;
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::Prefs::SetString("Items", "2=1");
  BoostHelper::boostList[ItemIDs::Revaved] = true;
  LevelServices::downloadedLevelData = OneWordLevel();
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(19));
  // T goes where it makes no word, then Q: the tip stays while the level is still open.
  scene.TapBox(1, 0);
  // After T leaves, Q is the card to place and no word fits it. The panel must stay and say so,
  // instead of vanishing as it does on a win.
  ASSERT_TRUE(scene.app.RunUntil(
      [&] { return scene.Read("Background/RevavedPanel/NoWord/Text") == "No word for this card"; }, 6.f));
  EXPECT_FALSE(scene.gm().GetWonStatus());
}

// The tutorial hook plays the wild card as the letter choice would: the flight, then the
// chosen letter face up on the deck.
TEST(WildCardTutorialHook, PlaysTheWildCardWithTheGivenLetter) {
  GameSceneFixture scene;
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::Prefs::SetString("Items", "102=1");
  ASSERT_TRUE(scene.Play(2));
  auto* hook = scene.gm().gameObject()->GetComponent<EventHelper>();
  ASSERT_NE(hook, nullptr);

  const std::string before = scene.FaceUp();
  // An empty letter must be ignored. Two frames pass before the deck is compared, so that a play
  // started by mistake would have time to show.
  hook->RunWildCardTutorial("");
  scene.app.RunFrames(2);
  EXPECT_EQ(scene.FaceUp(), before) << "no letter, no wild card";

  hook->RunWildCardTutorial("Q");
  const WildCard* flight = scene.gm().flyingWildCard.get();
  ASSERT_NE(flight, nullptr);
  EXPECT_TRUE(flight->IsFlying());
  // Waits for both conditions, as the letter is read from the deck once the flight has ended and
  // the board takes turns again.
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.Ready() && !flight->IsFlying(); }, 6.f));
  EXPECT_EQ(scene.Read("DeckBar/Deck/ActiveCard/Face/Letters"), "Q");
  // One play counted after two calls: the call with the empty letter left no trace in the
  // analytics.
  EXPECT_EQ(GameManager::levelAnalyticData->wildCardCount, 1);
  EXPECT_FALSE(scene.Visible("PowerupBar/WildCardButton/Count")) << "the owned one is used";
}

}  // namespace
}  // namespace game
