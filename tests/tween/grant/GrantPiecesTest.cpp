/*
 * Exercises three animated pieces built by GrantPieces: a powerup icon, a coin with its fly path
 * and a popping text. Each test sets up its own Stage, places one piece on it and runs a frame
 * before checking what the piece prepares for itself, such as a saved position or its tweens. The
 * calls then act on that same piece in order, so later expectations depend on the state left by
 * earlier steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/ui/UiKit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/TestApp.h"
#include "tests/tween/TweenFixture.h"
#include "tween/grant/GrantPieces.h"

using namespace game;
using tweentest::ExpectVec;

namespace {

struct Stage {
  // Members initialise in declaration order, so the app must stay above canvas, whose initialiser
  // already creates an object.
  vtest::TestApp app;
  engine::GameObject* canvas = engine::CreateObject("Canvas", nullptr);
  engine::GameObject* items;
  engine::GameObject* paths;
  Stage() {
    canvas->AddComponent<engine::Canvas>();
    // Both get the same position and size, so equal local positions under either one are the same
    // place on the canvas.
    items = UiKit::Rect("Items", canvas, {540, 960}, {1080, 1920});
    paths = UiKit::Rect("Paths", canvas, {540, 960}, {1080, 1920});
  }
};

// The object must carry a CanvasGroup, since the lookup result is used without a null check.
float Alpha(engine::GameObject* object) { return object->GetComponent<engine::CanvasGroup>()->alpha; }

}  // namespace

TEST(AnimatedPowerup, SavesItsFirstPositionOnceAndGoesBackThere) {
  Stage stage;
  AnimatedPowerupComponent* icon =
      GrantPieces::Powerup("Undo", stage.items, stage.paths, {300, 900}, ItemIDs::Undo);
  engine::Transform& t = icon->transform();
  const engine::Vector3 start = t.localPosition();

  // Differs from the build position, so the checks below can tell which of the two was saved.
  t.SetLocalPosition({5, 6, 0});
  icon->ResetPosition();
  ExpectVec(t.localPosition(), {5, 6, 0});  // nothing saved yet: it stays

  stage.app.RunFrames(1);  // its first frame saves where it stands
  ASSERT_TRUE(icon->isPositionSaved);
  ExpectVec(icon->GetSavedPosition(), {5, 6, 0});
  // Moved back before saving again: an overwritten save would read start instead of {5, 6, 0}.
  t.SetLocalPosition(start);
  icon->SavePosition();
  ExpectVec(icon->GetSavedPosition(), {5, 6, 0});  // a later save keeps the first position
  icon->ResetPosition();
  ExpectVec(t.localPosition(), {5, 6, 0});

  for (const auto& [text, symbol, shown] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"3", "+", "+3"}, {"3", "", "3"}, {"x2", "", "x2"}}) {
    icon->SetAmountText(text, symbol);
    EXPECT_EQ(icon->amountTMPro->text(), shown);
  }
}

TEST(AnimatedCoin, ItsPathStartsWhereItStandsAndMirrorsAroundThePathsPivot) {
  Stage stage;
  AnimatedCoinComponent* coin = GrantPieces::Coin("Coin0", stage.items, stage.paths, {540, 960});
  stage.app.RunFrames(1);
  engine::Transform& path = coin->GetFlyTargetsContainer()->transform();
  const float bendX = path.GetChild(1)->anchoredPosition().x;
  // With a bend of 0 the mirrored value would equal the original, and the flip checks would pass
  // without any flip.
  ASSERT_NE(bendX, 0.f);

  coin->transform().SetLocalPosition({-200, 100, 0});
  coin->SetFlyTargetsToThisPosition();
  ExpectVec(path.localPosition(), {-200, 100, 0});
  ExpectVec(path.GetChild(0)->position(), coin->transform().position());  // the first point is the coin

  coin->FlipFlyTargetsHorizontally();
  EXPECT_FLOAT_EQ(path.GetChild(1)->anchoredPosition().x, -bendX);
  ExpectVec(path.localPosition(), {-200, 100, 0});  // the container stays where it is
  coin->FlipFlyTargetsHorizontally();
  EXPECT_FLOAT_EQ(path.GetChild(1)->anchoredPosition().x, bendX);

  coin->SetSortingOrder(52, 51);
  EXPECT_EQ(coin->GetGOSortingOrder(), 52);
  EXPECT_TRUE(coin->GetComponent<engine::Canvas>()->overrideSorting);
  EXPECT_EQ(coin->GetParticleSortingOrder(), 51);

  // The turn is put on the coin's image object, not on the coin itself, and that is the rotation
  // the reset must clear.
  coin->coinImageGO->transform().SetLocalEulerZ(120);
  coin->ResetRotation();
  EXPECT_FLOAT_EQ(coin->coinImageGO->transform().localEulerZ(), 0);
}

TEST(AnimatedTextPop, GrowsRisesThenShrinksAndFadesAndResetsToItsFirstText) {
  Stage stage;
  AnimatedTextPopComponent* pop = GrantPieces::TextPop("Pop", stage.canvas, {540, 1100}, "+0");
  stage.app.RunFrames(1);
  ASSERT_TRUE(pop->textScaleUp && pop->textTranslateUp && pop->textScaleDown && pop->textFadeOut);
  ASSERT_TRUE(pop->imageScaleUp && pop->imageFadeOut);
  EXPECT_EQ(pop->textScaleUp->TweenName, "TextScaleUp");
  EXPECT_EQ(pop->textScaleDown->TweenName, "TextScaleDown");
  EXPECT_EQ(pop->imageScaleUp->TweenName, "ImageScaleUp");
  EXPECT_EQ(pop->imageFadeOut->TweenName, "ImageFadeOut");
  EXPECT_EQ(pop->initialString, "+0");
  engine::GameObject* text = pop->textObject.get();
  EXPECT_FLOAT_EQ(text->transform().localScale().x, 0) << "hidden until it pops";
  EXPECT_FLOAT_EQ(Alpha(pop->imageGO.get()), 0) << "the inactive picture is see-through";

  pop->ToggleShow(true);
  // Set after initialString was captured, so ResetText must bring back +0 and not +250.
  pop->textComponent->SetText("+250");
  pop->AnimateTextPop();
  stage.app.RunFor(0.5f);
  EXPECT_NEAR(text->transform().localScale().x, 1, 0.05f);
  EXPECT_GT(text->transform().localPosition().y, 20) << "it rises";
  EXPECT_FLOAT_EQ(Alpha(text), 1);
  stage.app.RunFor(1.5f);
  EXPECT_NEAR(text->transform().localScale().x, 0, 1e-3f) << "then shrinks away";
  EXPECT_NEAR(Alpha(text), 0, 1e-3f) << "and fades";

  pop->ResetText();
  EXPECT_EQ(pop->textComponent->text(), "+0");
  // After the reset the text is opaque again, and its zero scale alone keeps it hidden until the
  // next pop.
  EXPECT_FLOAT_EQ(Alpha(text), 1);
  ExpectVec(text->transform().localPosition(), {0, 0, 0});
  ExpectVec(text->transform().localScale(), {0, 0, 0});
}
