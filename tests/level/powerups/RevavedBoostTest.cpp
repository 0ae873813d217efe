/*
 * Runs the full game scene through GameSceneFixture and checks the Revaved in three roles: the
 * word hint for a dealt card, the bonus that upgrades boxes before the first turn, and the figure
 * that walks across the screen. Settings, the boost choice and the level are static state, so a
 * test writes them after it builds the fixture and before the scene loads. From then on it
 * advances frames with RunUntil and compares what the player can see with what the game objects
 * report.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/economy/BoostHelper.h"
#include "app/economy/PlayerManager.h"
#include "app/ui/UiKit.h"
#include "level/game/LevelCompleteData.h"
#include "level/powerups/AnimatedFTB.h"
#include "level/powerups/HelpingHandBoost.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// C A _ over four empty boxes; the deck deals T (CAT in one place only), then Q (no word).
std::string HintBoard() {
  // Row 0 has three spaces but two starting cards, so its box 2 is the gap that T completes.
  return R"({"levelNumber":31,"levelId":931,"winCondition_wordCount":5,
    "deckOverride":["T","Q","X","Z","J","V"],
    "rowDefinition":[
      {"spaceCount":3,"startingCards":[
        {"letter":"C","modifier":"","modifierRequirement":0},{"letter":"A","modifier":"","modifierRequirement":0}]},
      {"spaceCount":4}]})";
}

// Reads the hint the way a player would, from the visible panel. It holds a reference to the
// fixture and must not outlive it; boost() asks the game manager again on each call, so it can be
// built before the scene is loaded.
struct Revaved {
  GameSceneFixture& scene;
  HelpingHandBoost* boost() const { return scene.gm().GetHelpingHandBoost(); }
  // Folds the panel's states into one string to compare: the first visible child wins, and an
  // empty string means that none of the three is visible. The prefix keeps a suggested word apart
  // from the no-word message, so CAT reads as "TRY CAT".
  std::string Shown() const {
    if (scene.Visible("Background/RevavedPanel/Word"))
      return "TRY " + scene.Read("Background/RevavedPanel/Word/Text");
    if (scene.Visible("Background/RevavedPanel/NoWord"))
      return scene.Read("Background/RevavedPanel/NoWord/Text");
    if (scene.Visible("Background/RevavedPanel/Searching")) return "...";
    return "";
  }
};

// Stocks one item and marks the boost as chosen. Call it before the scene loads: starting the
// level uses up both, which the first test checks through boostList and GetItemCount.
void StartWithTheBoost() {
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::Prefs::SetString("Items", "2=1");
  BoostHelper::boostList[ItemIDs::Revaved] = true;
  LevelServices::downloadedLevelData = HintBoard();
  GameManager::testLevelPromptShown = true;
}

TEST(RevavedBoost, TheFirstDealShowsTheOneWordTheCardMakesAfterTheShortWaits) {
  GameSceneFixture scene;
  StartWithTheBoost();
  ASSERT_TRUE(scene.Play(19));
  Revaved r{scene};
  ASSERT_NE(r.boost(), nullptr);
  EXPECT_FALSE(BoostHelper::boostList[ItemIDs::Revaved]) << "the choice is used up";
  EXPECT_EQ(PlayerManager::instance->GetItemCount(ItemIDs::Revaved), 0);
  EXPECT_EQ(GameManager::levelAnalyticData->revavedUsed, "true");
  EXPECT_EQ(r.Shown(), "...");
  float waited = 0;
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        // Adds one frame length per poll, so the wait is measured in game frames and does not
        // depend on how fast the test machine runs.
        waited += vtest::TestApp::kFrame;
        return r.Shown() != "...";
      },
      3.f));
  EXPECT_EQ(r.Shown(), "TRY CAT");
  // 0.5 s before the search and 0.5 s before the word shows, counted from the flip, which
  // ends a third of a second before the card is face up.
  EXPECT_GT(waited, 0.5f);
  // The two waits add up to 1 s, and about 0.33 s of that has passed when the card is face up,
  // which leaves roughly 0.67 s between the two bounds.
  EXPECT_LT(waited, 1.f);
  // Every box was tried at most once, and the search ended on the box that makes the word.
  const std::vector<std::string>& tried = r.boost()->TriedPositions();
  // The set drops duplicates, so equal sizes mean that no position was tried twice.
  EXPECT_EQ(std::set<std::string>(tried.begin(), tried.end()).size(), tried.size());
  // Positions are written as row-box, both counted from zero: this is the gap after C and A.
  EXPECT_EQ(tried.back(), "0-2");
  EXPECT_TRUE(r.boost()->GetWordIsActive());

  // The hint is right: the card there makes CAT. Then Q makes no word anywhere.
  scene.TapBox(0, 2);
  EXPECT_EQ(scene.gm().GetCreatedWords().back(), "CAT");
  ASSERT_TRUE(scene.app.RunUntil([&] { return r.Shown() == "No word for this card"; }, 6.f));
  // The board has 3 + 4 = 7 boxes. The total fits only if the tries for T were dropped when Q was
  // dealt, and if boxes that already hold a card are tried too.
  EXPECT_EQ(r.boost()->TriedPositions().size(), 7u) << "every box of the board, each once";
}

TEST(RevavedBoost, APlacementDuringTheSearchCancelsIt) {
  GameSceneFixture scene;
  StartWithTheBoost();
  ASSERT_TRUE(scene.Play(19));
  Revaved r{scene};
  // T goes elsewhere before the hint comes: CAT is never suggested for the old board.
  scene.app.Tap(scene.Box(1, 0)->gameObject());
  bool suggested = false;
  scene.app.RunUntil(
      [&] {
        // The flag keeps a suggestion that shows for a single frame, which a check after the loop
        // would miss.
        suggested |= r.Shown() == "TRY CAT";
        return r.Shown() == "No word for this card";
      },
      6.f);
  EXPECT_FALSE(suggested);
  EXPECT_EQ(r.Shown(), "No word for this card");
}

TEST(RevavedBoost, WithoutTheBoostThereIsNoHint) {
  GameSceneFixture scene;
  LevelServices::downloadedLevelData = HintBoard();
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(19));
  // Twice the longest wait the first test accepts for a hint, so a hint that was coming would have
  // shown by now.
  scene.app.RunFor(2.f);
  EXPECT_EQ(scene.gm().GetHelpingHandBoost(), nullptr);
  EXPECT_FALSE(scene.Visible("RevavedPanel"));
  EXPECT_EQ(GameManager::levelAnalyticData->revavedUsed, "false");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Steps are looked up in the whole list, not just at its end, so a poll still finds a step when
// later ones have followed it within the same frame.
bool Has(const std::vector<std::string>& steps, const std::string& step) {
  return std::find(steps.begin(), steps.end(), step) != steps.end();
}

// Loads the scene directly instead of through Play, because the bonus runs before the first turn
// and has to be watched from its start. The final WaitForTurn shows that the player still gets the
// turn afterwards.
TEST(RevavedBonus, EachBoxTakesItsUpgradeWhenItsTokenLandsThenTheRevavedLeaves) {
  GameSceneFixture scene;
  platform::Prefs::SetInt("revavedBonusLevel", 2);
  platform::Prefs::SetInt("CurrentLevel", 17);
  ASSERT_TRUE(scene.app.LoadScene("Game"));
  // The manager and its bonus appear some time after the load. The lambda checks the instance
  // before reading through it, and the references below are taken once both exist.
  ASSERT_TRUE(
      scene.app.RunUntil([&] { return GameManager::instance && GameManager::instance->animatedFTB; }, 2.f));
  GameManager& gm = scene.gm();
  const AnimatedFTB& bonus = *gm.animatedFTB;
  ASSERT_TRUE(scene.app.RunUntil([&] { return Has(bonus.Steps(), "Send0"); }, 6.f));
  // Bonus level 2 gives two target boxes. This is an ASSERT because the next lines index both.
  ASSERT_EQ(gm.targetRevavedBoostBoxes.size(), 2u);
  LetterBox* first = gm.targetRevavedBoostBoxes[0].get();
  LetterBox* second = gm.targetRevavedBoostBoxes[1].get();
  EXPECT_TRUE(scene.Visible("RevavedBonus/Revaved"));
  EXPECT_EQ(first->GetCard()->LetterMultiplier(), 1) << "not before its token lands";

  ASSERT_TRUE(scene.app.RunUntil([&] { return Has(bonus.Steps(), "Land0"); }, 3.f));
  EXPECT_EQ(first->GetCard()->LetterMultiplier(), GameManager::RevavedBonusMultiplier(0, 2));
  EXPECT_EQ(second->GetCard()->LetterMultiplier(), 1) << "the second token is 0.3 s behind";

  ASSERT_TRUE(scene.app.RunUntil([&] { return Has(bonus.Steps(), "Reset"); }, 4.f));
  EXPECT_EQ(second->GetCard()->LetterMultiplier(), GameManager::RevavedBonusMultiplier(1, 2));
  // Both sends come before the first landing, so the two tokens are in flight together. Comparing
  // the full list also catches a repeated or extra step.
  const std::vector<std::string> order = {"Part1", "Part2", "Send0", "Send1",
                                          "Land0", "Land1", "Part3", "Reset"};
  EXPECT_EQ(bonus.Steps(), order);
  EXPECT_TRUE(bonus.revavedBonuses.empty());
  EXPECT_FALSE(gm.animatedFTB->revavedGO->enabled());
  ASSERT_TRUE(scene.WaitForTurn());
}

TEST(RevavedBoost, TheFigureWalksInToItsPanelAndComesUpFromTheDeckWithEachWord) {
  GameSceneFixture scene;
  StartWithTheBoost();
  Revaved r{scene};
  // Looks the figure up again on each call, so each reading is its current position.
  const auto figureAt = [&] { return UiKit::CentreOf(scene.Find("RevavedWalk/Revaved")); };
  platform::Prefs::SetInt("CurrentLevel", 19);
  ASSERT_TRUE(scene.app.LoadScene("Game"));
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.Visible("RevavedWalk/Revaved"); }, 6.f));
  const engine::Vector2 icon = UiKit::CentreOf(scene.Find("Background/RevavedPanel/Revaved"));
  EXPECT_LT(figureAt().x, icon.x) << "in from the left";
  ASSERT_TRUE(scene.app.RunUntil([&] { return std::abs(figureAt().x - icon.x) < 1.f; }, 1.5f));
  EXPECT_NEAR(figureAt().y, icon.y - 12.f, 1.f) << "it stands just below its icon";
  scene.app.RunFor(0.4f);
  EXPECT_NEAR(figureAt().x, icon.x, 1.f) << "and stays a moment";
  float last = 0;
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        // Updated only while the figure is visible, so after the loop it holds the place where the
        // figure was last seen, not where it is parked once hidden.
        if (scene.Visible("RevavedWalk/Revaved")) last = figureAt().x;
        return !scene.Visible("RevavedWalk/Revaved");
      },
      3.f));
  EXPECT_GT(last, 1080.f) << "off to the right";

  ASSERT_TRUE(scene.WaitForTurn());
  ASSERT_TRUE(scene.app.RunUntil([&] { return r.Shown() == "TRY CAT"; }, 3.f));
  ASSERT_TRUE(scene.Visible("RevavedWalk/Revaved"));
  const engine::Vector2 deck = UiKit::CentreOf(scene.Find("DeckBar/Deck/CardStack"));
  EXPECT_NEAR(figureAt().x, deck.x, 40.f) << "up from the deck";
  // Height grows upwards, so a figure that rises from the deck starts well below its icon; it then
  // stops at the same 12 units under the icon as after the walk.
  EXPECT_LT(figureAt().y, icon.y - 100.f);
  ASSERT_TRUE(scene.app.RunUntil([&] { return std::abs(figureAt().y - (icon.y - 12.f)) < 1.f; }, 1.5f));
  ASSERT_TRUE(scene.app.RunUntil([&] { return !scene.Visible("RevavedWalk/Revaved"); }, 3.f))
      << "it shrinks away";
}

}  // namespace
}  // namespace game
