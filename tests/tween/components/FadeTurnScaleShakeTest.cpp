/*
 * Checks fading, turning, scaling and shaking by stepping the test app's clock and comparing
 * values with worked-out numbers. The usual path is to configure the component, wake the object,
 * run one frame so the resting value is captured, then play and advance. Some components take a
 * shared settings object that a test can edit between plays, while RotateTween and ScaleTween hold
 * their settings by value. They also differ in what Stop(true) and disabling put back, which is
 * what many of the checks pin down.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiBuild.h"
#include "tests/support/TestApp.h"
#include "tests/tween/LogCapture.h"
#include "tests/tween/TweenFixture.h"
#include "tween/components/AlphaTween.h"
#include "tween/components/RotateTween.h"
#include "tween/components/RotateTweenSO.h"
#include "tween/components/ScaleTween.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/ShakeTween.h"

using namespace game;
using tweentest::Element;
using tweentest::Trace;

TEST(AlphaTween, FadesFromTheMinimumAndRestoresTheCapturedAlphaThenTheMinimum) {
  vtest::TestApp app;
  Element e;
  auto* group = e.obj->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.8f;
  auto s = std::make_shared<AlphaTweenSettings>();
  s->UseMinAlpha = true;
  s->MinAlpha = 0.2f;
  s->MaxAlpha = 1;
  s->AlphaDuration = 0.2f;
  s->AlphaLoopCount = 1;
  auto* fade = e.Add<AlphaTween>([&](AlphaTween& a) { a.alphaTweenSettings = s; });
  e.Wake();
  EXPECT_FLOAT_EQ(group->alpha, 0.2f) << "the minimum at creation";
  // The capture happens during this frame, after Wake has already written the minimum, so the
  // captured alpha is 0.2 and not the 0.8 set above.
  app.RunFrames(1);
  EXPECT_FLOAT_EQ(fade->initialAlpha, 0.2f);
  Trace trace;
  fade->onCompleteEvent.AddPersistentListener(trace.Note("faded"));
  fade->Play();
  // Twice the 0.2 s duration, so the single pass has ended and the completion event has fired
  // once.
  app.RunFor(0.4f);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_EQ(trace.calls.size(), 1u);

  // By adds to the captured alpha.
  s->AlphaAnimType = Tweenums::By;
  // The sum starts from the captured 0.2, not from the 1 the first fade left behind: 0.2 + 0.3 =
  // 0.5.
  s->MaxAlpha = 0.3f;
  fade->Play();
  app.RunFor(0.4f);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);

  // The fade has already ended and the alpha is changed by hand, yet a stop with reset still
  // writes 0.2.
  group->alpha = 0.9f;
  fade->Stop(true);
  EXPECT_FLOAT_EQ(group->alpha, 0.2f);

  // The unchanged tween count shows that the maximum is written straight to the group, without
  // starting a tween.
  const int before = engine::Tweens::Count();
  fade->SetMaxAlphaFromSettings();
  EXPECT_FLOAT_EQ(group->alpha, 0.3f);
  EXPECT_EQ(engine::Tweens::Count(), before);
}

TEST(AlphaTween, StopBeforeAnyCaptureLeavesTheAlphaVisible) {
  vtest::TestApp app;
  Element e;
  auto* group = e.obj->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.6f;
  auto* fade =
      e.Add<AlphaTween>([](AlphaTween& a) { a.alphaTweenSettings = std::make_shared<AlphaTweenSettings>(); });
  e.Wake();
  fade->Play();
  fade->Stop(true);  // nothing captured yet: no -1 alpha
  EXPECT_FLOAT_EQ(group->alpha, 0.6f);
}

TEST(RotateTweenSO, TurnsByItsAngleAndReappliesTheCustomAngleOnRestore) {
  vtest::TestApp app;
  struct Case {
    float zAngle;
    Tweenums::AnimationType type;
    float initialZ;
    float expected;
  };
  // To turns by ZAngle from the starting angle, so 360 from 30 reads 390, as the angle is not
  // wrapped. By also adds the captured angle: 30 + 30 + 45 = 105.
  for (const Case& c :
       {Case{0, Tweenums::To, 30, 30}, Case{360, Tweenums::To, 30, 390}, Case{45, Tweenums::By, 30, 105}}) {
    Element e;
    e.t().SetLocalEulerZ(c.initialZ);
    auto s = std::make_shared<RotateTweenSettings>();
    s->ZAngle = c.zAngle;
    s->AnimType = c.type;
    auto* rot = e.Add<RotateTweenSO>([&](RotateTweenSO& r) { r.rotateTweenSettings = s; });
    e.Wake();
    app.RunFrames(1);
    rot->Play();
    app.RunFor(0.4f);
    EXPECT_NEAR(e.angle(), c.expected, 1e-3f) << c.zAngle;
  }

  Element e;
  auto s = std::make_shared<RotateTweenSettings>();
  s->UseCustomInitialAngle = true;
  s->CustomInitialAngle = 15;
  // The turn peaks at 15 + 90 = 105 and the second pass brings it back to 15, with one completion
  // event for both passes.
  s->ZAngle = 90;
  s->LoopType = pingPong;
  s->LoopCount = 2;  // after the mode: two passes, there and back
  auto* rot = e.Add<RotateTweenSO>([&](RotateTweenSO& r) { r.rotateTweenSettings = s; });
  e.Wake();
  EXPECT_FLOAT_EQ(e.angle(), 15);
  EXPECT_FLOAT_EQ(rot->initialRotation.z, 15);
  Trace trace;
  rot->onCompleteEvent.AddPersistentListener(trace.Note("done"));
  app.RunFrames(1);
  rot->Play();
  app.RunFor(0.12f);
  EXPECT_GT(e.angle(), 60);
  app.RunFor(0.4f);
  EXPECT_NEAR(e.angle(), 15, 1e-3f);
  EXPECT_EQ(trace.calls.size(), 1u);

  rot->Play();
  app.RunFor(0.1f);
  // Moves the object off its path, so the 15 read below must come from the reset and not from the
  // tween.
  e.t().SetLocalEulerZ(70);
  e.obj->SetActive(false);  // disable stops with reset
  EXPECT_FLOAT_EQ(e.angle(), 15);
}

TEST(RotateTween, DefaultsTurnOnceEveryFifthOfASecondWithoutEndAndOnlyDisableRestores) {
  vtest::TestApp app;
  Element e;
  e.t().SetLocalEulerZ(10);
  auto* rot = e.Add<RotateTween>();
  e.Wake();
  EXPECT_EQ(rot->go.get(), e.obj);
  app.RunFrames(1);
  rot->Play();
  app.RunFrames(1);  // the tween starts moving on the next frame
  std::vector<float> angles;
  // Samples lie one whole pass apart, so they hit the same phase and read nearly the same angle. A
  // tween that had ended or changed direction would not keep this up together with the half-pass
  // check below.
  for (int k = 0; k < 5; ++k) {
    app.RunFor(0.2f);
    angles.push_back(e.angle());
  }
  for (float a : angles) EXPECT_NEAR(a, angles[0], 1.f) << "endless clamp passes of 0.2 s";
  EXPECT_TRUE(engine::Tweens::IsTweening(rot->rotateTweenID));
  app.RunFor(0.1f);
  // Half a pass should differ by about 180 degrees; the limit of 90 leaves room for frame
  // rounding.
  const float mid = e.angle();
  EXPECT_GT(std::abs(mid - angles[0]), 90) << "half a pass is half a turn away";

  // The tween is cancelled but the angle stays where it was, even with the reset flag. Disabling
  // the object is what brings back the captured 10.
  rot->Stop(true);  // never restores
  EXPECT_FALSE(engine::Tweens::IsTweening(rot->rotateTweenID));
  EXPECT_FLOAT_EQ(e.angle(), mid);
  e.obj->SetActive(false);
  EXPECT_FLOAT_EQ(e.angle(), 10);

  Element off;
  auto* image = off.obj->AddComponent<engine::Image>();
  auto sprite = std::make_shared<engine::Sprite>();
  // DoRotate governs the turning only: the sprite is still applied when the object wakes.
  auto* idle = off.Add<RotateTween>([&](RotateTween& r) {
    r.rotateTweenSettings.DoRotate = false;
    r.rotateTweenSettings.UseCustomSprites = true;
    r.rotateTweenSettings.RotateSprite = sprite;
  });
  off.Wake();
  EXPECT_EQ(image->sprite(), sprite) << "the custom sprite at creation";
  idle->Play();
  EXPECT_FALSE(idle->rotateTween) << "DoRotate off plays nothing";
}

// The repeat count decides how long the tween runs, even against the mode. With once and 5 passes
// it lasts 5 x 0.2 = 1 s, so it is still running at 0.45 s. The -1 in the last two cases fills the
// scale field, which is read only when ends is true.
TEST(ScaleTweenSO, LoopModeThenRepeatCountDecidesThePasses) {
  vtest::TestApp app;
  struct Case {
    TweenEaseType loopType;
    int32_t count;
    float afterTwoPasses;  // scale x after 0.45 s of 0.2 s passes, when it has ended
    bool ends;
  };
  for (const Case& c : {Case{pingPong, 2, 1, true}, Case{clamp, 1, 2, true}, Case{notUsed, -1, -1, false},
                        Case{once, 5, -1, false}}) {
    Element e;
    auto s = std::make_shared<ScaleTweenSettings>();
    s->ScaleDuration = 0.2f;
    s->MaxScaleX = s->MaxScaleY = 2;
    s->LoopType = c.loopType;
    s->ScaleLoopCount = c.count;
    auto* scale = e.Add<ScaleTweenSO>([&](ScaleTweenSO& t) { t.scaleTweenSettings = s; });
    e.Wake();
    app.RunFrames(1);
    scale->Play();
    app.RunFor(0.45f);
    EXPECT_EQ(engine::Tweens::IsTweening(scale->scaleTweenID), !c.ends) << c.loopType;
    if (c.ends) {
      EXPECT_NEAR(e.sx(), c.afterTwoPasses, 1e-4f) << c.loopType;
    }
  }

  // Restore: the captured scale, then the minimum when it is used.
  Element e;
  e.t().SetLocalScale({3, 3, 1});
  auto s = std::make_shared<ScaleTweenSettings>();
  s->ScaleDuration = 0.2f;
  auto* scale = e.Add<ScaleTweenSO>([&](ScaleTweenSO& t) { t.scaleTweenSettings = s; });
  e.Wake();
  app.RunFrames(1);
  scale->Play();
  app.RunFor(0.1f);
  scale->Stop(true);
  EXPECT_FLOAT_EQ(e.sx(), 3);
  // The captured scale is still 3, but the minimum is applied after it and wins, so x ends at 0.5.
  s->UseMinScale = true;
  s->MinScaleX = 0.5f;
  scale->Play();
  scale->Stop(true);
  EXPECT_FLOAT_EQ(e.sx(), 0.5f);
}

// By targets minimum plus maximum, 1 + 0.5 = 1.5; the scale of 4 set beforehand plays no part
// because waking replaces it with the minimum.
TEST(ScaleTween, KeepsPingPongAndByAddsToTheMinimumWhateverTheScale) {
  vtest::TestApp app;
  Element e;
  e.t().SetLocalScale({4, 4, 1});
  auto* scale = e.Add<ScaleTween>([](ScaleTween& t) {
    t.scaleTweenSettings.ScaleDuration = 0.2f;
    t.scaleTweenSettings.MinScaleX = t.scaleTweenSettings.MinScaleY = 1;
    t.scaleTweenSettings.MaxScaleX = t.scaleTweenSettings.MaxScaleY = 0.5f;
    t.scaleTweenSettings.ScaleAnimType = Tweenums::By;
  });
  e.Wake();
  EXPECT_FLOAT_EQ(e.sx(), 1) << "always the minimum at creation";
  app.RunFrames(1);
  scale->Play();
  // One frame for the tween to start moving, so the times below count whole passes. The 0.05
  // tolerance absorbs what is left of the frame rounding.
  app.RunFrames(1);
  app.RunFor(0.2f);
  EXPECT_NEAR(e.sx(), 1.5f, 0.05f) << "min + max";
  app.RunFor(0.2f);
  EXPECT_NEAR(e.sx(), 1, 0.05f) << "ping-pong comes back";
  // Half way through the third pass, going up again: 1 + 0.5 x 0.5 = 1.25.
  app.RunFor(0.1f);
  const float mid = e.sx();
  EXPECT_NEAR(mid, 1.25f, 0.05f);
  EXPECT_TRUE(engine::Tweens::IsTweening(scale->scaleTweenID)) << "loop count -1 runs endlessly";
  scale->Stop(true);
  EXPECT_FLOAT_EQ(e.sx(), mid) << "Stop never restores";
  scale->ResetScaleEvent();
  EXPECT_FLOAT_EQ(e.sx(), 1);
  scale->Play();
  app.RunFor(0.1f);
  e.obj->SetActive(false);
  EXPECT_FLOAT_EQ(e.sx(), 1) << "disable restores the minimum";
}

TEST(ShakeTween, DefaultsWaitThenRockBothWaysInClampPassesAndPlayOnEveryEnable) {
  vtest::TestApp app;
  Element e("Suitcase", uitest::MakeCanvas());  // the canvas reads the keyboard
  e.t().SetLocalEulerZ(5);
  auto s = std::make_shared<ShakeTweenSettings>();
  s->PlayOnAwake = true;
  auto* shake = e.Add<ShakeTween>([&](ShakeTween& t) { t.shakeTweenSettings = s; });
  e.Wake();
  // Steps frame by frame and returns the lowest and highest angle seen, so the checks need not
  // know the exact phase of the shake. The huge starting values are replaced on the first frame.
  auto range = [&](float seconds) {
    float lo = 1e9f, hi = -1e9f;
    for (float t = 0; t < seconds; t += vtest::TestApp::kFrame) {
      app.Step();
      lo = std::min(lo, e.angle());
      hi = std::max(hi, e.angle());
    }
    return std::pair{lo, hi};
  };
  // This stretch lies within the starting delay, so both extremes equal the resting angle.
  auto [lo0, hi0] = range(0.45f);
  EXPECT_FLOAT_EQ(lo0, 5);
  EXPECT_FLOAT_EQ(hi0, 5) << "the delay";
  // The shake swings 20 degrees to either side of the resting 5, giving 25 and -15.
  auto [lo1, hi1] = range(0.6f);
  EXPECT_NEAR(hi1, 25, 0.5f);
  EXPECT_NEAR(lo1, -15, 0.5f);
  app.RunFor(2);
  auto [lo2, hi2] = range(0.5f);
  EXPECT_NEAR(hi2 - lo2, 40, 1) << "still rocking: clamp, endless";

  e.obj->SetActive(false);
  EXPECT_FLOAT_EQ(e.angle(), 5);
  // A new tween gets a new id, so comparing ids tells a fresh start from a tween that merely
  // survived the disable.
  const int32_t old = shake->shakeTweenID;
  e.obj->SetActive(true);
  EXPECT_NE(shake->shakeTweenID, old) << "plays again on enable";

  tweentest::LogCapture log;
  // The switch is static and shared by every ShakeTween, so its old value is saved and put back
  // before the checks.
  const bool keys = game::ShakeTween::developerKeys;
  game::ShakeTween::developerKeys = true;
  engine::Input::QueueKeyDown(engine::KeyCode::S);
  app.RunFrames(1);
  engine::Input::QueueKeyUp(engine::KeyCode::S);
  game::ShakeTween::developerKeys = keys;
  EXPECT_TRUE(log.Has(engine::LogType::Log, "play!"));
  // The enable above started a tween; after the key press it is no longer running.
  EXPECT_FALSE(engine::Tweens::IsTweening(shake->shakeTweenID));
}
