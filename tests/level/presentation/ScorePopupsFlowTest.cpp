/*
 * Checks the popups and stars that present a word's score, partly by playing words on the board
 * and partly by calling ShowPopup with chosen numbers. Popups() reaches the presentation through
 * ScoreManager::instance, so a level must be loaded first. The popups come from a pool, and the
 * tests rely on the first entry being used first and on both being free again afterwards. The
 * action passed to ShowPopup continues the turn, so it has to run exactly once per word.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/turn/ScoreManager.h"
#include "engine/core/Time.h"
#include "level/presentation/ScorePopups.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// Looked up on every call, so it follows the current ScoreManager after a scene change. The cast
// result is used unchecked: the presentation must be a ScorePopups.
ScorePopups& Popups() { return *dynamic_cast<ScorePopups*>(ScoreManager::instance->presentation.get()); }

// What the player reads on the board's popups now, in the pool's order.
std::vector<std::string> Shown() {
  std::vector<std::string> texts;
  for (const engine::Ref<Popup>& popup : Popups().popupBox) {
    // An empty reference counts as no text, so the list's size is the number of popups that can be
    // read.
    const std::string text = popup ? popup->ShownText() : std::string();
    if (!text.empty()) texts.push_back(text);
  }
  return texts;
}

int StarsFlying() {
  int n = 0;
  for (const engine::Ref<ParticleWithTail>& star : Popups().starParticles)
    n += star && star->gameObject()->activeSelf() ? 1 : 0;
  return n;
}

TEST(ScorePopupsFlow, AScoredWordShowsItsPointsOverTheRowWhileItsStarsFlyToTheScore) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(4));
  scene.TapBox(0, 0);
  scene.TapBox(0, 1);
  // Two letters of a three-box row make no word yet, so nothing is shown.
  EXPECT_TRUE(Shown().empty());
  scene.app.Tap(scene.Box(0, 2)->gameObject());  // CAT, 18 points
  int mostStars = 0;
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        // The maximum is carried through both waits, because the stars may set off one after
        // another, before or after the points appear.
        mostStars = std::max(mostStars, StarsFlying());
        return Shown() == std::vector<std::string>{"18"};
      },
      3.f));
  // Over the row, where the word is.
  const engine::Vector3 at = Popups().popupBox[0]->transform().position();
  EXPECT_NEAR(at.y, scene.Box(0, 1)->CardPosition().y, 1.f);
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        mostStars = std::max(mostStars, StarsFlying());
        return Shown().empty();
      },
      3.f));
  EXPECT_EQ(mostStars, 3);  // one star per card of the word
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_EQ(scene.Score(), "18");
  // Back at rest for the next word.
  EXPECT_NEAR(Popups().popupBox[0]->transform().position().y, Popups().popupBox[0]->basePos.y, 0.5f);
}

TEST(ScorePopupsFlow, ABonusShowsTheBasePointsThenTheBonusAndEndsTheWordOnce) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(4));
  int ended = 0;
  ScoreManager& score = *ScoreManager::instance;
  const engine::Vector3 where = scene.Box(0, 1)->CardPosition();
  // The total of 53 is the base 48 plus the bonus 5. The popups show the two parts, never the
  // total.
  Popups().ShowPopup(53, where, 48, 5, score.scoreBoostOnColor, [&] { ++ended; });
  scene.app.RunFrames(2);
  EXPECT_EQ(Shown(), std::vector<std::string>{"48"});
  const float start = engine::Time::time;
  // The points may still be fading when the bonus appears, so both texts together or the bonus
  // alone end the wait.
  ASSERT_TRUE(scene.app.RunUntil(
      [] { return Shown().size() == 2u || Shown() == std::vector<std::string>{"+5 Bonus"}; }, 2.f));
  EXPECT_NEAR(engine::Time::time - start, 0.8f, 0.05f);
  // The bonus shows where the points did, in the smaller size.
  const Popup& bonus = *Popups().popupBox[1];
  EXPECT_EQ(bonus.animatedPopupScore->scoreText->text(), "+5 Bonus");
  EXPECT_EQ(bonus.animatedPopupScore->scoreText->fontSize(), 60.f);
  EXPECT_NEAR(bonus.transform().position().y, where.y, 0.5f);
  ASSERT_TRUE(scene.app.RunUntil([] { return Shown().empty(); }, 3.f));
  // Extra time after the texts are gone, so that an end action fired a second time would be
  // counted.
  scene.app.RunFor(0.5f);
  EXPECT_EQ(ended, 1);

  // The next word finds its two popups free again.
  Popups().ShowPopup(53, where, 48, 5, score.scoreBoostOnColor, [&] { ++ended; });
  scene.app.RunFor(3.f);
  EXPECT_EQ(ended, 2);
}

TEST(ScorePopupsFlow, NoticesRiseAndFadeAndEndTheirWord) {
  struct Notice {
    int score;
    const char* text;
  };
  // The score selects the notice: 0 gives the duplicate text, -1 the zodezaz text. Base and bonus
  // play no part and are passed as 0.
  for (const Notice& notice : {Notice{0, "Duplicate Word"}, Notice{-1, "Zodezaz"}}) {
    SCOPED_TRACE(notice.text);
    GameSceneFixture scene;
    ASSERT_TRUE(scene.Play(4));
    int ended = 0;
    const engine::Vector3 where = scene.Box(0, 1)->CardPosition();
    Popups().ShowPopup(notice.score, where, 0, 0, {1, 1, 1, 1}, [&] { ++ended; });
    scene.app.RunFrames(2);
    EXPECT_EQ(Shown(), std::vector<std::string>{notice.text});
    const Popup& popup = *Popups().popupBox[0];
    // Still fully there 0.3 s in, then rising 150 units as it fades over 1.5 s.
    scene.app.RunFor(0.25f);
    EXPECT_EQ(popup.popupCanvasGroup->alpha, 1.f);
    // About 1.61 s have passed now, with the end due at 0.3 + 1.5 = 1.8 s. The rise is already
    // within 2 units of its full 150, yet the action must not have run. The next 0.4 s pass the
    // end.
    scene.app.RunFor(1.33f);
    EXPECT_NEAR(popup.transform().position().y, where.y + 150.f, 2.f);
    EXPECT_EQ(ended, 0);
    scene.app.RunFor(0.4f);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Shown().empty());
  }
}

TEST(ScorePopupsFlow, AHighScoreWordIsCelebratedWithItsStarsAndTheTurnGoesOn) {
  GameSceneFixture scene;
  LevelServices::downloadedLevelData = R"({"levelId":903,"winCondition_wordCount":2,
      "deckOverride":["T","S","E","N"],
      "rowDefinition":[{"spaceCount":3,"startingCards":[{"letter":"C"},{"letter":"A"},null]}]})";
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(20));
  // Celebrations start on the campaign's level 11: this board stands for level 12.
  GameManager::currentLevelData->levelNumber = 12;
  // A single bucket from 10 points up: CAT scores 18, so it earns this text and three stars.
  ScoreManager::instance->wordScoreBuckets = {{10, "NICE!", 3}};
  // The deck's first card, T, completes C and A to CAT. The level wants two words, so this one
  // doesn't end it and S is dealt next.
  scene.app.Tap(scene.Box(0, 2)->gameObject());
  int stars = 0;
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        int shown = 0;
        for (const engine::Ref<engine::Image>& star : Popups().stars)
          shown += star->gameObject()->activeInHierarchy() ? 1 : 0;
        // Stars may still light up after the word can be read, so the count goes on until the
        // celebration is hidden.
        stars = std::max(stars, shown);
        return scene.Read("HighScoreWord/Word") == "NICE!";
      },
      4.f));
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        int shown = 0;
        for (const engine::Ref<engine::Image>& star : Popups().stars)
          shown += star->gameObject()->activeInHierarchy() ? 1 : 0;
        stars = std::max(stars, shown);
        return !scene.Visible("HighScoreWord");
      },
      3.f));
  EXPECT_EQ(stars, 3);
  EXPECT_TRUE(scene.app.HasLog("WordScore 18 was 'NICE!'"));
  EXPECT_FALSE(scene.gm().smashTriggered);
  EXPECT_TRUE(scene.WaitForTurn());
  EXPECT_EQ(scene.FaceUp(), "S");
}

TEST(ScorePopupsFlow, APopupWhoseSceneHasGoneEndsSilently) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(4));
  scene.TapBox(0, 0);
  scene.TapBox(0, 1);
  scene.app.Tap(scene.Box(0, 2)->gameObject());
  // The scene has to change while a popup is up, otherwise no running animation would lose its
  // objects.
  ASSERT_TRUE(scene.app.RunUntil([] { return !Shown().empty(); }, 3.f));
  ASSERT_TRUE(scene.app.LoadScene("Home"));
  scene.app.RunFor(3.f);
  // Leaving out the first letter matches both "Error" and "error".
  EXPECT_FALSE(scene.app.HasLog("rror"));
  // The next level plays its words as the first did.
  ASSERT_TRUE(scene.Play(4));
  scene.TapBox(0, 0);
  scene.TapBox(0, 1);
  scene.app.Tap(scene.Box(0, 2)->gameObject());
  ASSERT_TRUE(scene.app.RunUntil([] { return Shown() == std::vector<std::string>{"18"}; }, 3.f));
}

}  // namespace
}  // namespace game
