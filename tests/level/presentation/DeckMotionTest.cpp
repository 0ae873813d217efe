/*
 * Watches cards travel around the deck on skips, undos and the opening shuffle, and then checks
 * what surrounds a turn: the found-words list, the high-score celebration and the daily
 * challenge's goals. One card can be drawn by several pictures, namely the box, the face-up card,
 * the floater and the flipper, so many checks count the frames in which two of them show the same
 * letters. The tests read letters and positions before they act, sample during the motion, and
 * confirm at the end that the helper pictures are hidden and back in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ui/UiKit.h"
#include "board/turn/ScoreManager.h"
#include "engine/media/Timeline.h"
#include "level/presentation/CardFlip.h"
#include "platform/settings/SettingsStore.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

constexpr const char* kFloater = "DeckBar/Deck/FloaterCard";
constexpr const char* kFaceUp = "DeckBar/Deck/ActiveCard";
constexpr const char* kFlipper = "DeckBar/Deck/FlipperCard";

// The prefs have to be in place before the scene loads, so tests that undo start through here
// instead of calling Play themselves.
bool PlayWithUndo(GameSceneFixture& scene) {
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::Prefs::SetString("Items", "100=2");  // two undos
  return scene.Play(17);
}

// A card picture's letters as the player sees them: "" when it is hidden or faded out.
std::string Letters(const GameSceneFixture& scene, const std::string& card) {
  return scene.Read(card + "/Face/Letters");
}

// The back takes precedence over the letters; an empty result means that neither side is visible,
// which is how the flipper rests.
std::string FlipperShows(const GameSceneFixture& scene) {
  if (scene.Visible(std::string(kFlipper) + "/Back")) return "back";
  return Letters(scene, kFlipper);
}

// Maps the 0 to 360 reading to a signed one, so 340 becomes -20 and a clockwise turn shows up as a
// minimum below zero.
float SignedAngle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

// The floater lies unseen on the face-up card, straight and at its size, with nothing moving it.
void ExpectFloaterAtRest(const GameSceneFixture& scene) {
  // Transform and visibility are checked separately, because a hidden floater left tilted or
  // displaced would start its next flight from the wrong pose.
  const engine::Transform& t = scene.Find(kFloater)->transform();
  EXPECT_FALSE(scene.Visible(std::string(kFloater) + "/Face"));
  EXPECT_NEAR(t.localPosition().x, 0.f, 0.01f);
  EXPECT_NEAR(t.localPosition().y, 66.f, 0.01f);
  EXPECT_NEAR(SignedAngle(t.localEulerZ()), 0.f, 0.01f);
  EXPECT_NEAR(t.localScale().x, 1.f, 0.01f);
  // The local position above is a fixed number; this compares the floater with the face-up card
  // itself, so moving one without the other is noticed.
  EXPECT_NEAR(UiKit::CentreOf(scene.Find(kFloater)).x, UiKit::CentreOf(scene.Find(kFaceUp)).x, 0.5f);
}

TEST(DeckMotion, ASkipTossesTheCardOffTheDeckWhileTheNextOneTurnsUp) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(17));
  GameDeck& deck = *scene.gm().GetGameDeck();
  // These values are read before the skip because it changes all of them: the front of the deck
  // becomes the face-up card and the count drops by one.
  const std::string skipped = scene.FaceUp();
  const std::string next = deck.deckOfCards.front().CardLetters();
  const float faceUpX = UiKit::CentreOf(scene.Find(kFaceUp)).x;
  const std::string count = scene.DeckCount();

  scene.TapButton("DeckBar/SkipButton");
  float furthest = 0, turned = 0;
  int bothShown = 0;
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        // Samples only the frames in which the floater shows the skipped card, so its later return
        // to rest does not affect the peaks.
        if (Letters(scene, kFloater) == skipped) {
          const engine::Transform& t = scene.Find(kFloater)->transform();
          furthest = std::max(furthest, UiKit::CentreOf(scene.Find(kFloater)).x - faceUpX);
          turned = std::min(turned, SignedAngle(t.localEulerZ()));
          // Counts frames in which the same card is both flying and lying face up; a single one is
          // a failure.
          if (Letters(scene, kFaceUp) == skipped) ++bothShown;
        }
        return scene.Ready();
      },
      3.f));
  EXPECT_GT(furthest, 400.f) << "the card flies off to the side";
  EXPECT_LT(turned, -20.f) << "turning as it goes";
  EXPECT_EQ(bothShown, 0) << "the tossed card is not also lying face up";
  EXPECT_EQ(Letters(scene, kFaceUp), next);
  EXPECT_EQ(scene.DeckCount(), std::to_string(std::stoi(count) - 1));
  ExpectFloaterAtRest(scene);
  EXPECT_FALSE(deck.director->isPlaying());
  EXPECT_EQ(deck.director->playableAsset, nullptr) << "the toss is emptied from its player";
}

TEST(DeckMotion, AnUndoneSkipTurnsTheNextCardBackAndFliesTheSkippedOneHome) {
  GameSceneFixture scene;
  ASSERT_TRUE(PlayWithUndo(scene));
  GameDeck& deck = *scene.gm().GetGameDeck();
  const std::string skipped = scene.FaceUp();
  const std::string count = scene.DeckCount();
  scene.TapButton("DeckBar/SkipButton");
  ASSERT_TRUE(scene.WaitForTurn());
  const std::string dealt = scene.FaceUp();
  const float faceUpX = UiKit::CentreOf(scene.Find(kFaceUp)).x;

  scene.TapButton("PowerupBar/UndoButton");
  bool dealtTurnedBack = false, faceDown = false;
  float firstSeenAt = -1, lastX = 0;
  int twice = 0, gliding = 0;
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        const std::string flipper = FlipperShows(scene);
        dealtTurnedBack |= flipper == dealt;
        // The back counts only once the dealt card has been seen on the flipper, so a back that
        // was visible earlier cannot pass for the end of the turn.
        faceDown |= dealtTurnedBack && flipper == "back";
        const bool flying = Letters(scene, kFloater) == skipped;
        if (flying) {
          const float x = UiKit::CentreOf(scene.Find(kFloater)).x;
          // A negative value means the floater has not been seen yet, so the first sighting alone
          // is stored.
          if (firstSeenAt < 0) firstSeenAt = x;
          // Counts frames well between both ends, over 50 units right of the face-up place and
          // over 50 left of the start. A card that jumped home would give none; three or more mean
          // that it really travelled.
          if (x > faceUpX + 50 && x < firstSeenAt - 50) ++gliding;
          lastX = x;
        }
        if (flying && Letters(scene, kFaceUp) == skipped) ++twice;
        // The same rule for the other card: the dealt one must leave the face-up place before the
        // flipper shows it.
        if (Letters(scene, kFaceUp) == dealt && flipper == dealt) ++twice;
        return scene.Ready();
      },
      4.f));
  EXPECT_TRUE(dealtTurnedBack) << "the card dealt after the skip leaves face up";
  EXPECT_TRUE(faceDown) << "and lies face down on the stack";
  EXPECT_GT(firstSeenAt - faceUpX, 500.f) << "the skipped card comes from where it was thrown";
  EXPECT_GE(gliding, 3) << "and glides in";
  EXPECT_NEAR(lastX, faceUpX, 40.f);
  EXPECT_EQ(twice, 0) << "no card shows in two places at once";

  EXPECT_EQ(Letters(scene, kFaceUp), skipped);
  // The undo puts the dealt card back at the front, so it will be the next one dealt again, and
  // the count returns to its value before the skip.
  EXPECT_EQ(deck.deckOfCards.front().CardLetters(), dealt);
  EXPECT_EQ(scene.DeckCount(), count);
  EXPECT_EQ(FlipperShows(scene), "") << "the stack's card rests face down under the stack";
  EXPECT_FALSE(scene.gm().cardFlip->IsPlaying());
  ExpectFloaterAtRest(scene);
  // Nothing keeps moving it after the turn is back.
  scene.app.RunFor(0.5f);
  ExpectFloaterAtRest(scene);
  EXPECT_EQ(Letters(scene, kFaceUp), skipped);
}

TEST(DeckMotion, AnUndonePlacementShowsItsCardInOnePlaceAtATime) {
  GameSceneFixture scene;
  ASSERT_TRUE(PlayWithUndo(scene));
  const std::string placed = scene.FaceUp();
  const std::string box = "Board/Row0/Boxes/Box1/Card";
  scene.TapBox(0, 1);
  // Confirms that the card lies in the box before the undo; without it, the later check that the
  // box is empty would prove nothing.
  ASSERT_EQ(Letters(scene, box), placed);
  const std::string dealt = scene.FaceUp();

  const float faceUpX = UiKit::CentreOf(scene.Find(kFaceUp)).x;
  scene.TapButton("PowerupBar/UndoButton");
  int twice = 0, flying = 0, dealtTwice = 0;
  float turnedFrom = -1;
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        // Stores the place where the flipper first shows the dealt card; the negative start value
        // keeps later frames from overwriting it.
        if (turnedFrom < 0 && Letters(scene, kFlipper) == dealt)
          turnedFrom = UiKit::CentreOf(scene.Find(kFlipper)).x;
        int shown = 0;
        // Adds up how many of the three pictures show the placed card in this frame. Zero is
        // allowed during a handover, one is normal, and more than one counts as a double.
        for (const std::string& card : {box, std::string(kFaceUp), std::string(kFloater)})
          shown += Letters(scene, card) == placed ? 1 : 0;
        twice += shown > 1 ? 1 : 0;
        flying += Letters(scene, kFloater) == placed ? 1 : 0;
        dealtTwice += Letters(scene, kFaceUp) == dealt && Letters(scene, kFlipper) == dealt ? 1 : 0;
        return scene.Ready();
      },
      4.f));
  EXPECT_GT(flying, 5) << "the card flies back";
  EXPECT_EQ(twice, 0) << "never face up while it is still flying";
  EXPECT_EQ(dealtTwice, 0) << "the next card leaves the face-up place as it turns back";
  EXPECT_NEAR(turnedFrom, faceUpX, 40.f) << "from where it lay";
  EXPECT_EQ(Letters(scene, kFaceUp), placed);
  EXPECT_EQ(Letters(scene, box), "");
  ExpectFloaterAtRest(scene);
}

// Drives the flip card directly, without a turn: the card is set first, then the slide starts, and
// the animation is cleared after its callback.
TEST(DeckMotion, TheFlipCardSlidesFaceUpFromItsPlaceOntoTheStack) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(17));
  CardFlip& flip = *scene.gm().cardFlip;
  const engine::Vector2 stack = UiKit::CentreOf(scene.Find(kFlipper));
  const engine::Vector2 faceUp = UiKit::CentreOf(scene.Find(kFaceUp));
  // The flip receives a pointer to this local card, which stays alive until the end of the test
  // and so outlasts the slide.
  const Card card("QU", 1, 1);
  flip.SetCardGui(&card);
  bool done = false;
  flip.SlideCardToDeck([&] { done = true; });
  scene.app.RunFrames(1);
  EXPECT_EQ(FlipperShows(scene), "QU");
  // After one frame the card must still be in the half nearer the face-up place, so the slide
  // starts there and not on the stack.
  EXPECT_GT(UiKit::CentreOf(scene.Find(kFlipper)).x, stack.x + 0.5f * (faceUp.x - stack.x));
  ASSERT_TRUE(scene.app.RunUntil([&] { return done; }, 1.f));
  EXPECT_NEAR(flip.GetSlideTime(), 0.3f, 1e-4f);
  EXPECT_NEAR(UiKit::CentreOf(scene.Find(kFlipper)).x, stack.x, 0.5f);
  // The callback reports the end of the slide; the test hides the card with this separate call.
  flip.ClearAnimation();
  EXPECT_EQ(FlipperShows(scene), "");
}

// Loads the scene directly because the shuffle runs before the first turn, so waiting for the turn
// first would miss it.
TEST(DeckMotion, TheIntroRifflesTheStackBeforeTheFirstCardTurnsUp) {
  GameSceneFixture scene;
  platform::Prefs::SetInt("CurrentLevel", 17);
  ASSERT_TRUE(scene.app.LoadScene("Game"));
  const std::string left = "DeckBar/Deck/ShuffleLeft", right = "DeckBar/Deck/ShuffleRight";
  const float stackX = UiKit::CentreOf(scene.Find("DeckBar/Deck/CardStack")).x;
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.Visible(left) && scene.Visible(right); }, 6.f));
  EXPECT_EQ(scene.FaceUp(), "") << "the shuffle comes before the first card";
  float apart = 0;
  bool flippedDuringShuffle = false;
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        const bool shuffling = scene.Visible(left) || scene.Visible(right);
        if (shuffling) {
          // The difference is signed, right minus left, so it grows only when the halves part to
          // their proper sides.
          apart = std::max(apart, UiKit::CentreOf(scene.Find(right)).x - UiKit::CentreOf(scene.Find(left)).x);
          // Checked only while a half is visible; a flip in one of those frames would mean that
          // the first card turned up too early.
          flippedDuringShuffle |= scene.gm().cardFlip->IsPlaying();
        }
        return scene.Ready();
      },
      4.f));
  EXPECT_GT(apart, 100.f) << "the halves part to both sides";
  EXPECT_FALSE(flippedDuringShuffle) << "the first card turns up after it";
  EXPECT_FALSE(scene.Visible(left));
  EXPECT_FALSE(scene.Visible(right));
  // Both halves must end on the stack and upright, so that hiding them leaves no displaced picture
  // for a later shuffle.
  for (const std::string& half : {left, right}) {
    EXPECT_NEAR(UiKit::CentreOf(scene.Find(half)).x, stackX, 0.5f);
    EXPECT_NEAR(SignedAngle(scene.Find(half)->transform().localEulerZ()), 0.f, 0.01f);
  }
  EXPECT_FALSE(scene.gm().deckShuffle->enabled()) << "its player is put away";
  EXPECT_FALSE(scene.gm().deckShuffle->isPlaying());
}

// CA_T over a plain row of three: the deck's R makes CART, then S, E.
constexpr const char* kWordsLevel = R"({"levelId":904,"winCondition_wordsInRows":true,
  "deckOverride":["R","S","E","A","T","O","N"],
  "rowDefinition":[
    {"spaceCount":4,"winCondition_wordsInRowCount":4,"startingCards":[
      {"letter":"C"},{"letter":"A"},null,{"letter":"T"}]},
    {"spaceCount":3,"winCondition_wordsInRowCount":0}]})";

// The second word comes from placing S over the T of CART, which makes CARS. The list is read
// after each turn has settled, since both placing and undoing change it.
TEST(FoundWords, TheListUnderTheBoardGrowsWithEachWordAndLosesAnUndoneOne) {
  GameSceneFixture scene;
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::Prefs::SetString("Items", "100=2");
  LevelServices::downloadedLevelData = kWordsLevel;
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(19));
  EXPECT_FALSE(scene.Visible("FoundWords/Strip")) << "no strip before the first word";

  scene.TapBox(0, 2);  // CART
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_TRUE(scene.Visible("FoundWords/Strip"));
  EXPECT_EQ(scene.Read("FoundWords/Strip/Caption"), "FOUND");
  EXPECT_EQ(scene.Read("FoundWords/Strip/List"), "CART");
  scene.TapBox(0, 3);  // CARS
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_EQ(scene.Read("FoundWords/Strip/List"), "CART, CARS");

  scene.TapButton("PowerupBar/UndoButton");
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_EQ(scene.Read("FoundWords/Strip/List"), "CART");
  scene.TapButton("PowerupBar/UndoButton");
  ASSERT_TRUE(scene.WaitForTurn());
  // Two undos are in stock, but the second press right after the first changes nothing: the limit
  // is one turn back, not the number of items.
  EXPECT_EQ(scene.Read("FoundWords/Strip/List"), "CART") << "one turn back only";
}

// Samples the shine and the stars while the celebration is visible, then checks the pose they are
// left in once it has gone.
TEST(HighScoreCelebration, TheShineTurnsShrinksAndFadesAndTheStarsFadeOut) {
  GameSceneFixture scene;
  LevelServices::downloadedLevelData = R"({"levelId":903,"winCondition_wordCount":2,
      "deckOverride":["T","S","E","N"],
      "rowDefinition":[{"spaceCount":3,"startingCards":[{"letter":"C"},{"letter":"A"},null]}]})";
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(20));
  // Set after Play, because starting the level puts its own data in place.
  GameManager::currentLevelData->levelNumber = 12;  // celebrations start past the first levels
  ScoreManager::instance->wordScoreBuckets = {{10, "NICE!", 3}};
  const engine::GameObject* shine = scene.Find("HighScoreWord/Shine");
  ASSERT_NE(shine, nullptr);
  scene.app.Tap(scene.Box(0, 2)->gameObject());
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.Visible("HighScoreWord"); }, 4.f));

  float biggest = 0, turned = 0, brightest = 0;
  // Starts fully opaque and is lowered only by visible stars, so the fade must happen in sight and
  // not after the celebration is hidden.
  float starAlphaWhileShown = 1;
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        biggest = std::max(biggest, shine->transform().localScale().x);
        // The turn runs from 0 up to 90. A turn the other way would read as nearly 360 and fail
        // the check for 90 below.
        turned = std::max(turned, shine->transform().localEulerZ());
        brightest = std::max(brightest, shine->GetComponent<engine::Image>()->color().a);
        for (int i = 0; i < 3; ++i) {
          const std::string star = "HighScoreWord/Star" + std::to_string(i);
          if (scene.Visible(star))
            starAlphaWhileShown =
                std::min(starAlphaWhileShown, scene.Find(star)->GetComponent<engine::Image>()->color().a);
        }
        return !scene.Visible("HighScoreWord");
      },
      3.f));
  EXPECT_GT(biggest, 5.f) << "the shine drops in from far too big";
  EXPECT_GE(brightest, 0.5f);
  EXPECT_LT(starAlphaWhileShown, 0.2f) << "the stars fade as they go";
  // What the celebration leaves: the shine a quarter turned, at its size and faded; the stars
  // faded and shrunk; nothing moving on.
  EXPECT_NEAR(turned, 90.f, 0.5f);
  EXPECT_NEAR(shine->transform().localScale().x, 1.f, 1e-3f);
  EXPECT_NEAR(shine->GetComponent<engine::Image>()->color().a, 0.f, 1e-3f);
  for (int i = 0; i < 3; ++i) {
    const engine::GameObject* star = scene.Find("HighScoreWord/Star" + std::to_string(i));
    EXPECT_NEAR(star->GetComponent<engine::Image>()->color().a, 0.f, 1e-3f);
    EXPECT_NEAR(star->transform().localScale().x, 0.f, 1e-3f);
  }
  // Compares the star's place before and after another half second; a tween still running on the
  // hidden star would shift it.
  const engine::Vector3 starAt = scene.Find("HighScoreWord/Star0")->transform().position();
  scene.app.RunFor(0.5f);
  EXPECT_EQ(scene.Find("HighScoreWord/Star0")->transform().position().x, starAt.x);
  EXPECT_NEAR(shine->transform().localEulerZ(), 90.f, 0.5f);
  EXPECT_TRUE(scene.app.HasLog("scaleFactor = 1"));
  EXPECT_TRUE(scene.WaitForTurn());
}

// The mode is set before the level starts. The level data holds a word count as well as a score,
// so the goal panel is hidden because of the mode and not for lack of a words goal.
TEST(DailyGoals, TheDailyChallengeHidesTheGoalPanelAndPlaysForItsScore) {
  GameSceneFixture scene;
  LevelServices::mode = GameModes::Daily;
  LevelServices::downloadedLevelData = R"({"levelId":904,"dailyChallengeDate":"20260307",
      "winCondition_wordCount":3,"winCondition_score":800,
      "deckOverride":["T","S","E","N","O","R"],
      "rowDefinition":[{"spaceCount":3,"startingCards":[{"letter":"C"},{"letter":"A"},null]}]})";
  ASSERT_TRUE(scene.Play(30));
  EXPECT_FALSE(scene.Visible("ScoreBar/Goals")) << "no words goal in a daily challenge";
  EXPECT_TRUE(scene.Goals().empty());
  EXPECT_TRUE(scene.gm().dailyChallengeBox->gameObject()->activeInHierarchy()) << "the keys in its place";
  scene.TapBox(0, 2);
  // Checked again after a placement, because scoring a word must not bring the panel back.
  EXPECT_FALSE(scene.Visible("ScoreBar/Goals"));
}

}  // namespace
}  // namespace game
