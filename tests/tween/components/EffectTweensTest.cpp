// The attention effects on the fixed 1/60 s clock: where the object is, how big and how turned,
// frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/ui/Image.h"
#include "tests/support/TestApp.h"
#include "tests/tween/TweenFixture.h"
#include "tween/components/BounceTween.h"
#include "tween/components/PolishTween.h"
#include "tween/components/PulseTween.h"
#include "tween/components/SparkleTween.h"

using namespace game;
using tweentest::Element;

namespace {

std::shared_ptr<BounceTweenSettings> Hop(bool up = true, bool down = true) {
  auto s = std::make_shared<BounceTweenSettings>();
  s->DoTranslateUp = up;
  s->DoTranslateDown = down;
  s->TranslateDownY = 0;
  return s;
}

float Y(Element& e) { return e.t().localPosition().y; }
float X(Element& e) { return e.t().localPosition().x; }

}  // namespace

TEST(BounceTween, HopsUpThenDownAndEveryStopPutsOnlyThePositionBack) {
  vtest::TestApp app;
  Element e("Coin");
  e.t().SetLocalScale({2, 2, 1});
  auto* bounce = e.Add<BounceTween>([](BounceTween& b) { b.bounceTweenSettings = Hop(); });
  e.Wake();
  app.RunFrames(1);  // the resting position is captured at the end of the first frame
  bounce->Play();
  // Up to 10 over 0.2 s, then down to 0 over 0.2 s.
  const std::pair<int, float> expected[] = {{6, 5}, {12, 10}, {18, 5}, {24, 0}, {30, 0}};
  int frame = 0;
  for (auto [at, y] : expected) {
    app.RunFrames(at - frame);
    frame = at;
    EXPECT_NEAR(Y(e), y, 1e-3) << "frame " << at;
  }
  // Disabled mid-hop: the rest position comes back, the scale is untouched.
  bounce->Play();
  app.RunFrames(9);
  e.obj->SetActive(false);
  EXPECT_FLOAT_EQ(Y(e), 0);
  EXPECT_FLOAT_EQ(e.t().localScale().x, 2);
}

TEST(BounceTween, OneWayAssetsAndStopsBeforeBothMovesExisted) {
  vtest::TestApp app;
  // Down only: Play runs the downward move alone, and StopTranslateDown cancels it.
  Element down("Down");
  down.t().SetLocalPosition({0, 30, 0});
  auto* d = down.Add<BounceTween>([](BounceTween& b) { b.bounceTweenSettings = Hop(false, true); });
  // Up only: it has never moved down, so even a stop with reset leaves it where it went.
  Element up("Up");
  auto* u = up.Add<BounceTween>([](BounceTween& b) { b.bounceTweenSettings = Hop(true, false); });
  down.Wake();
  up.Wake();
  app.RunFrames(1);
  d->Play();
  u->Play();
  EXPECT_FALSE(static_cast<bool>(d->translateUpTween));
  app.RunFrames(6);
  EXPECT_NEAR(Y(down), 15, 1e-3);
  d->StopTranslateDown(false);
  app.RunFrames(12);
  EXPECT_NEAR(Y(down), 15, 1e-3);
  EXPECT_NEAR(Y(up), 10, 1e-3);
  up.obj->SetActive(false);
  EXPECT_NEAR(Y(up), 10, 1e-3);
}

TEST(PolishTween, SweepsAcrossAgainAndAgainAndAStopAlwaysPutsTheShineBack) {
  vtest::TestApp app;
  auto sprite = std::make_shared<engine::Sprite>();
  Element e("Shine");
  e.t().SetLocalPosition({-40, 0, 0});
  auto* image = e.obj->AddComponent<engine::Image>();
  auto* polish = e.Add<PolishTween>([&](PolishTween& p) {
    p.polishTweenSettings = std::make_shared<PolishTweenSettings>();
    p.polishTweenSettings->PolishSprite = sprite;
    p.polishTweenSettings->TranslateX = 60;
  });
  e.Wake();
  EXPECT_EQ(image->sprite(), sprite);
  polish->Play();
  // -40 to 60 over 0.5 s, then from -40 again (endless, restarting).
  app.RunFrames(15);
  EXPECT_NEAR(X(e), 10, 1e-3);
  app.RunFrames(30);
  EXPECT_NEAR(X(e), 10, 1e-3);
  polish->Stop(false);
  EXPECT_FLOAT_EQ(X(e), -40);
  app.RunFrames(10);
  EXPECT_FLOAT_EQ(X(e), -40);

  // A single sweep ends back at the start by itself.
  polish->polishTweenSettings->PolishLoopCount = 1;
  polish->Play();
  app.RunFrames(29);
  EXPECT_GT(X(e), 50);
  app.RunFrames(2);
  EXPECT_FLOAT_EQ(X(e), -40);
}

TEST(PulseTween, PulsesFromTheRestingScaleAndKeepsADepthScale) {
  vtest::TestApp app;
  Element e("Button");
  e.t().SetLocalScale({1, 1, 1});
  auto* pulse =
      e.Add<PulseTween>([](PulseTween& p) { p.pulseTweenSettings = std::make_shared<PulseTweenSettings>(); });
  e.Wake();
  app.RunFrames(1);
  pulse->Play();
  app.RunFrames(6);
  EXPECT_NEAR(e.sx(), 1.1f, 1e-3);
  EXPECT_FLOAT_EQ(e.t().localScale().z, 1);  // never flattened: that would make it singular
  app.RunFrames(12);                         // endless: the second pass is half way
  EXPECT_NEAR(e.sx(), 1.1f, 1e-3);
  e.obj->SetActive(false);
  EXPECT_FLOAT_EQ(e.sx(), 1);

  // By: the pulse adds to the captured scale, which is still zero in the frame it was made.
  Element early("Early");
  early.t().SetLocalScale({2, 2, 1});
  early.Add<PulseTween>([](PulseTween& p) {
    p.pulseTweenSettings = std::make_shared<PulseTweenSettings>();
    p.pulseTweenSettings->PlayOnAwake = true;
    p.pulseTweenSettings->animType = Tweenums::By;
    p.pulseTweenSettings->PulseLoopCount = 1;
  });
  early.Wake();
  app.RunFrames(13);
  EXPECT_NEAR(early.sx(), 1.2f, 1e-3);
  auto* later = early.obj->GetComponent<PulseTween>();
  ASSERT_GT(later->initialScale.x, 1.5f);
  later->Play();  // now the captured scale is added
  app.RunFrames(13);
  EXPECT_NEAR(early.sx(), 1.2f + later->initialScale.x, 1e-3);
}

TEST(SparkleTween, SpinsEndlesslyAndGrowsFromItsMinimumScale) {
  vtest::TestApp app;
  auto sprite = std::make_shared<engine::Sprite>();
  Element e("Sparkle");
  e.t().SetLocalScale({5, 5, 1});
  auto* image = e.obj->AddComponent<engine::Image>();
  auto* sparkle = e.Add<SparkleTween>([&](SparkleTween& s) {
    s.sparkleTweenSettings = std::make_shared<SparkleTweenSettings>();
    auto& a = *s.sparkleTweenSettings;
    a.UseCustomSprites = true;
    a.SparkleSprite = sprite;
    a.ScaleDuration = 0.4f;
    a.MinScaleX = a.MinScaleY = 0.1f;
    a.ScaleAnimType = Tweenums::By;  // to min + max, whatever the object had before
  });
  e.Wake();
  EXPECT_EQ(image->sprite(), sprite);
  tweentest::ExpectVec(e.t().localScale(), {0.1f, 0.1f, 1});
  app.RunFrames(1);
  sparkle->Play();
  app.RunFrames(6);
  EXPECT_NEAR(e.angle(), 180, 1e-2);  // 360 degrees in 0.2 s
  app.RunFrames(24);
  // Ping-pong is set first, the loop count after it: the scale restarts from the minimum.
  EXPECT_NEAR(e.sx(), 0.1f + 0.2f * 0.25f, 1e-3);
  app.RunFrames(12);
  EXPECT_NEAR(e.sx(), 0.1f + 0.2f * 0.75f, 1e-3);
  EXPECT_FLOAT_EQ(e.t().localScale().z, 1);
  e.obj->SetActive(false);
  EXPECT_FLOAT_EQ(e.sx(), 0.1f);
  EXPECT_NEAR(std::fmod(e.angle(), 360.f), 0, 1e-3);
}
