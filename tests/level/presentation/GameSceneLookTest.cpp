/*
 * Plays real levels through the scene fixture and checks what the player would see: labels that
 * fit their boxes, a card's points in their corner, the dialog after the last level, and the
 * dictionary banner. A test puts its static inputs, such as a downloaded level, in place before
 * Play, then taps boxes and buttons and reads labels by their path in the scene. The fit check
 * works on laid-out glyphs in each label's own space, while the card check converts glyphs to
 * world space to compare them with another object. Frames are run between an action and the
 * reading of its result, since the scene changes over frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/words/WordDefinition.h"
#include "engine/ui/Text.h"
#include "platform/assets/Assets.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// Counts upwards from level1 and stops at the first number without an asset: with level1 to level3
// present and level4 absent it returns 3. A gap in the numbering therefore hides the levels after
// it, and a missing level1 gives 0. The bound of 10000 ends the loop whatever the assets answer.
int LastShippedLevel() {
  int last = 0;
  while (last < 10000 && platform::Assets::Exists("level" + std::to_string(last + 1))) ++last;
  return last;
}

// Every label of the scene, shown or not, whose laid-out text runs out of its box.
std::vector<std::string> Overflowing() {
  std::vector<std::string> out;
  // A missing canvas returns an entry of its own. An empty list would read as "nothing overflows"
  // and let the tests pass without measuring a label.
  engine::GameObject* canvas = engine::SceneManager::GetActiveScene()->Find("Canvas");
  if (!canvas) return {"no canvas"};
  for (engine::Text* text : canvas->GetComponentsInChildren<engine::Text>(true)) {
    if (text->text().empty()) continue;
    // The glyph positions read below come from the text's last layout, so it is redone first; a
    // label that is hidden or was just changed could otherwise be measured with old positions.
    text->ForceMeshUpdate();
    const engine::Rect box = text->transform().rect();
    for (const engine::TextCharacterInfo& c : text->textInfo().characterInfo) {
      if (!c.isVisible) continue;
      // Half a unit of slack absorbs rounding at the edges: with yMax at 40, a glyph top at 40.4
      // passes and one at 40.6 is reported. Both sides are in the label's local space, so its
      // scale on screen plays no part.
      if (c.bottomLeft.y < box.yMin() - 0.5f || c.topLeft.y > box.yMax() + 0.5f ||
          c.bottomLeft.x < box.xMin() - 0.5f || c.topRight.x > box.xMax() + 0.5f) {
        out.push_back(text->gameObject()->name + " \"" + text->text() + "\" at " +
                      std::to_string(text->fontSize()));
        // One glyph outside is enough, so a label is listed once however many of its characters
        // run out.
        break;
      }
    }
  }
  return out;
}

// Measures the labels in four states of one playthrough of level 4, because texts grow as the game
// goes on. Hidden labels are measured too, so the popup's texts can be checked without opening it.
TEST(GameSceneLook, NoLabelOfTheBoardOrItsDialogsRunsOutOfItsBox) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(4));
  EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "at the start";
  for (int box = 0; box < 3; ++box) scene.TapBox(0, box);
  EXPECT_EQ(scene.Score(), "18");
  EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "after a word";
  // The definition popup with a long entry, and the end-of-levels texts, as they would show.
  auto* words = engine::SceneManager::GetActiveScene()->Find("GameManager")->GetComponent<WordDefinition>();
  ASSERT_NE(words, nullptr);
  words->popupWordText = "CATAMARAN";
  words->popupTopText = "catamaran, a boat with two parallel hulls";
  words->popupBottomText =
      "1. (<i>noun</i>) a sailboat with two parallel hulls held together by a single frame\n2. (<i>noun</i>) "
      "a "
      "raft of logs or planks fastened together side by side\n3. (<i>noun</i>) a quarrelsome woman who "
      "scolds";
  words->popupUnhelpfulDefButtonText = "Tap HERE if this definition isn't helpful.";
  // The texts were set on the component's fields, not on the labels, so a frame runs before the
  // labels are measured.
  scene.app.RunFrames(1);
  EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "the definition popup";
  // These two cards in row 1 finish level 4, which brings the cleared dialog.
  scene.TapBox(1, 0);
  scene.TapBox(1, 2);
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.Visible("GoalsLevelClearedDialog"); }, 4.f));
  EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "the cleared dialog";
}

// The tutorial points the player at a card's points: they sit inside its face, big enough to read.
TEST(GameSceneLook, ACardsPointsSitInsideItsFaceCornerBigEnoughToRead) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(4));
  ASSERT_TRUE(scene.WaitForTurn());
  const std::string card = "DeckBar/Deck/ActiveCard/Face";
  const std::string shown = scene.Read(card + "/Value");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown, std::to_string(scene.gm().GetActiveCard()->CardValue()));
  engine::GameObject* face = scene.Find(card);
  auto* value = scene.Find(card + "/Value")->GetComponent<engine::Text>();
  value->ForceMeshUpdate();
  // The face picture's rim and shadow take the outer tenth of its rect.
  const engine::Rect rect = face->transform().worldRect();
  // For a face 200 wide and 300 high at the origin this leaves 20 to 180 across and 30 to 270 up.
  const engine::Rect inner(rect.x + rect.width * 0.1f, rect.y + rect.height * 0.1f, rect.width * 0.8f,
                           rect.height * 0.8f);
  // The starting values are reversed on purpose: if no glyph is visible, top minus bottom stays
  // hugely negative and the size check at the end fails.
  float top = -1e9f, bottom = 1e9f;
  for (const engine::TextCharacterInfo& c : value->textInfo().characterInfo) {
    if (!c.isVisible) continue;
    // Digits stand on the baseline: the line's descent below it is empty.
    for (const engine::Vector3& corner : {engine::Vector3{c.bottomLeft.x, c.baseLine, 0}, c.topRight}) {
      // Glyph corners are local to the Value label and the face rect is in world space, so each
      // corner is converted before they are compared.
      const engine::Vector3 p = value->transform().TransformPoint(corner);
      EXPECT_TRUE(inner.Contains(p.xy())) << p.x << "," << p.y << " outside the face";
      top = std::max(top, p.y);
      bottom = std::min(bottom, p.y);
    }
    // In the bottom-right quarter, clear of the letter in the middle.
    EXPECT_GT(value->transform().TransformPoint(c.bottomLeft).x, rect.center().x);
  }
  // World y grows upwards, so the highest digit edge lying under the centre puts the whole number
  // in the lower half. The height check then needs 54 units on a face 300 high.
  EXPECT_LT(top, rect.center().y);
  EXPECT_GE(top - bottom, rect.height * 0.18f) << "too small to read";
}

// Takes its level from the assets instead of a fixed number, so it keeps testing the end of the
// journey when levels are added.
TEST(GameSceneLook, AfterTheLastLevelTheClearedDialogEndsTheJourneyAndNextOffersItAgain) {
  const int last = LastShippedLevel();
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(last));
  // Forces the win without playing the board, whatever the last level's goals are.
  scene.gm().CheckForWin(true);
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        return scene.gm().levelClearedDialog && scene.gm().levelClearedDialog->gameObject()->activeSelf();
      },
      4.f));
  const std::string dialog = scene.gm().levelClearedDialog->gameObject()->name + "/Body/";
  // The stored level has already moved on to one without an asset, which is the state the Next
  // button has to cope with below.
  EXPECT_EQ(platform::Prefs::GetInt("CurrentLevel", 0), last + 1);
  EXPECT_EQ(scene.Read(dialog + "EndOfLevels"),
            "You've played every level! New destinations are on the way.");
  EXPECT_FALSE(scene.Visible(dialog + "Flavor"));
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.FindEvent("levelEnd") != nullptr; }, 2.f));
  scene.app.RunFrames(2);
  // No play dialog for a level that does not exist: the end of the journey, with the last level again.
  scene.TapButton(dialog + "NextButton");
  EXPECT_FALSE(scene.Visible("PlayLevelDialog"));
  ASSERT_TRUE(scene.Visible("EndOfLevelsDialog"));
  scene.TapButton("EndOfLevelsDialog/Body/PlayAgainButton");
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_EQ(platform::Prefs::GetInt("CurrentLevel", 0), last);
  // The title may stand in either of two labels. Joining them accepts both layouts, and fails if
  // both are filled or neither is.
  EXPECT_EQ(scene.Read("HeaderBar/Strip/Title") + scene.Read("HeaderBar/TutorialHeader"),
            "Level " + std::to_string(last));
}

TEST(GameSceneLook, TheDictionaryBannerShowsTheLastWordAndItsButtonOpensTheDefinition) {
  GameSceneFixture scene;
  GameManager::testLevelPromptShown = true;
  // Level 4's board played as a downloaded level while the player is at level 20.
  LevelServices::downloadedLevelData = platform::Assets::LoadText("level4").value_or("");
  // The downloaded data and the prompt flag are set before this call, because the level is built
  // from them while it loads.
  ASSERT_TRUE(scene.Play(20));
  ASSERT_TRUE(scene.Visible("DictionaryBanner"));
  EXPECT_EQ(scene.Read("DictionaryBanner/Word"), "");
  EXPECT_FALSE(scene.Visible("DictionaryBanner/DictionaryButton"));
  for (int box = 0; box < 3; ++box) scene.TapBox(0, box);
  scene.app.RunFrames(1);
  EXPECT_EQ(scene.Read("DictionaryBanner/Word"), "CAT");
  ASSERT_TRUE(scene.Visible("DictionaryBanner/DictionaryButton"));
  scene.TapButton("DictionaryBanner/DictionaryButton");
  scene.app.RunFrames(1);
  ASSERT_TRUE(scene.Visible("DefinitionPopup"));
  EXPECT_EQ(scene.Read("DefinitionPopup/Body/Title"), "CAT");
  // Searching backwards from position 0 can match just at the start, so this is a prefix test: the
  // first sense must be numbered and open with an italic tag.
  EXPECT_EQ(scene.Read("DefinitionPopup/Body/Senses").rfind("1. (<i>", 0), 0u);
  EXPECT_EQ(scene.CountEvents("dictionaryTapped"), 1);
  scene.TapButton("DefinitionPopup/Body/UnhelpfulButton");
  scene.app.RunFrames(1);
  EXPECT_EQ(scene.Read("DefinitionPopup/Body/UnhelpfulButton/Text"),
            "Thank you! Your feedback is appreciated.");
  scene.TapButton("DefinitionPopup/Body/GotItButton");
  scene.app.RunFrames(1);
  EXPECT_FALSE(scene.Visible("DefinitionPopup"));
  // The board takes taps again.
  scene.TapBox(1, 0);
  EXPECT_EQ(scene.Box(1, 0)->GetCard()->CardLetters(), "T");
}

// The counterpart of the test above, with the player at level 4 instead of 20.
TEST(GameSceneLook, BeforeLevelNineteenThereIsNoDictionaryBanner) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(4));
  EXPECT_FALSE(scene.Visible("DictionaryBanner"));
}

}  // namespace
}  // namespace game
