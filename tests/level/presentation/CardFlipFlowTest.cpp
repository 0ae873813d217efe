/*
 * Follows the flip card that carries cards between the stack and the face-up place, first on a
 * deal, then on an undo, and finally with altered tween lengths. FlipWatch tells which side of
 * that card is visible and where it is, while the fixture's FaceUp tells which card has actually
 * been dealt. The tests take the stack position before they act, because the flip card rests there
 * and must return to it.
 */
#include <gtest/gtest.h>

#include "app/ui/UiKit.h"
#include "engine/core/Time.h"
#include "level/presentation/CardFlip.h"
#include "tests/level/GameSceneFixture.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/TranslateTweenSO.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

constexpr const char* kFlipper = "DeckBar/Deck/FlipperCard";

// Keeps a reference to the fixture and looks the card up on each call, so its answers follow the
// animation frame by frame.
struct FlipWatch {
  GameSceneFixture& scene;
  // What the flip card shows: "back", the letters of its face, or "" when it shows nothing.
  std::string Shows() const {
    // The back is checked first, so letters are reported only when the back is hidden.
    if (scene.Visible(std::string(kFlipper) + "/Back")) return "back";
    return scene.Read(std::string(kFlipper) + "/Face/Letters");
  }
  engine::Vector2 At() const { return UiKit::CentreOf(scene.Find(kFlipper)); }
};

TEST(CardFlipFlow, TheNextCardTurnsFaceUpHalfwayFromTheStackToItsPlace) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(17));
  FlipWatch flip{scene};
  const engine::Vector2 stack = flip.At();
  // The front of the deck is the next card to be dealt. The name is copied now because dealing
  // takes the card out, and the empty check keeps front() off an empty deck.
  const std::string next = scene.gm().gameDeck->deckOfCards.empty()
                               ? std::string()
                               : scene.gm().gameDeck->deckOfCards.front().CardLetters();
  ASSERT_FALSE(next.empty());
  // A bare tap leaves the waiting to the test, so it can catch the flip from its start.
  scene.app.Tap(scene.Box(0, 1)->gameObject());
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.gm().cardFlip->IsPlaying(); }, 2.f));
  const float started = engine::Time::time;
  EXPECT_EQ(flip.Shows(), "back");
  ASSERT_TRUE(scene.app.RunUntil([&] { return flip.Shows() != "back"; }, 1.f));
  EXPECT_NEAR(engine::Time::time - started, 0.15f, 0.04f) << "half of the flip's 0.3 s";
  EXPECT_EQ(flip.Shows(), next);
  EXPECT_GT(flip.At().x, stack.x) << "on its way to the face-up place";
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_EQ(scene.FaceUp(), next);
  EXPECT_EQ(flip.Shows(), "") << "the dealt card lies face up; the flip card rests";
  EXPECT_NEAR(flip.At().x, stack.x, 0.5f);
  EXPECT_NEAR(flip.At().y, stack.y, 0.5f);
}

TEST(CardFlipFlow, AnUndoneCardTurnsTheFaceUpCardBackOntoTheStack) {
  GameSceneFixture scene;
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::Prefs::SetString("Items", "100=1");
  ASSERT_TRUE(scene.Play(17));
  FlipWatch flip{scene};
  const engine::Vector2 stack = flip.At();
  const std::string placed = scene.FaceUp();
  scene.TapBox(0, 1);
  const std::string dealt = scene.FaceUp();
  scene.TapButton("PowerupBar/UndoButton");
  // The two waits run in this order, so the card must be seen with its face showing before its
  // back counts.
  ASSERT_TRUE(scene.app.RunUntil([&] { return flip.Shows() == dealt; }, 1.f)) << "it leaves face up";
  ASSERT_TRUE(scene.app.RunUntil([&] { return flip.Shows() == "back"; }, 1.f)) << "and lands face down";
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_EQ(scene.FaceUp(), placed);
  EXPECT_EQ(flip.Shows(), "");
  EXPECT_NEAR(flip.At().x, stack.x, 0.5f);
}

TEST(CardFlipFlow, TheDealWaitsForTheFlipAsItsTweensAreTuned) {
  // The seconds from a placement to the next card, with the flip's tweens at their shipped
  // lengths and then twice as long.
  std::vector<float> waits;
  // Each pass builds a fresh scene, stretches the tweens before the tap, and times the whole
  // placement.
  for (const float scale : {1.f, 2.f}) {
    GameSceneFixture scene;
    ASSERT_TRUE(scene.Play(17));
    CardFlip* flip = scene.gm().cardFlip.get();
    ASSERT_NE(flip, nullptr);
    for (const engine::Ref<TweenBase>& tween : flip->flipToActive.tweens) {
      if (auto* s = dynamic_cast<ScaleTweenSO*>(tween.get())) {
        s->scaleTweenSettings->ScaleDuration *= scale;
        s->scaleTweenSettings->ScaleDelay *= scale;
      } else if (auto* t = dynamic_cast<TranslateTweenSO*>(tween.get())) {
        t->GetSettings()->translateDuration *= scale;
      }
    }
    // The moments at which the face changes are stored apart from the tweens, so they need the
    // same factor; otherwise the card would turn over too early in the longer flip.
    for (CardFlip::FaceSwitch& face : flip->flipToActive.faces) face.at *= scale;
    // The total is 0.3 s and then 0.6 s, which shows that it follows the tween settings.
    EXPECT_NEAR(flip->GetFlipToActiveTime(), 0.3f * scale, 1e-4f);
    scene.app.Tap(scene.Box(0, 1)->gameObject());
    const float tapped = engine::Time::time;
    ASSERT_TRUE(scene.WaitForTurn());
    waits.push_back(engine::Time::time - tapped);
  }
  // Subtracting the two waits cancels everything else that happens in a placement. Half of 0.6 s
  // less half of 0.3 s leaves 0.15 s.
  EXPECT_NEAR(waits[1] - waits[0], 0.15f, 0.04f) << "half of the longer flip comes before the deal";
}

}  // namespace
}  // namespace game
