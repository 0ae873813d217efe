/*
 * Checks the movement components: towards a vector or a live target, to a fixed end point, along a
 * spline, and along one axis by a magnitude. Objects get their settings before they wake, then
 * play for longer than the move lasts, and the final position is compared with the expected point.
 * Several tests move an object or edit its settings between steps to show when a value is read: at
 * creation, at the first frame's capture, at play or while running. Spline edits go through
 * coroutines that take effect at the end of a frame.
 */
#include <gtest/gtest.h>

#include "engine/tweening/Tweens.h"
#include "tests/support/TestApp.h"
#include "tests/tween/LogCapture.h"
#include "tests/tween/TweenFixture.h"
#include "tween/components/TranslateToTween.h"
#include "tween/components/TranslateTween.h"
#include "tween/components/TranslateTweenSO.h"
#include "tween/components/XYTranslateTween.h"

using namespace game;
using engine::Vector3;
using tweentest::Element;
using tweentest::Trace;

namespace {

// Compares x and y only; z is not checked. The text in what names the failing case in the output.
void ExpectAt(Vector3 actual, Vector3 expected, float tol = 1e-3f, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, tol) << what;
  EXPECT_NEAR(actual.y, expected.y, tol) << what;
}

// A helper that starts the spline routines, as a screen's own component would.
struct Caller : engine::Behaviour {};

// A container of spline points at the given world positions.
engine::GameObject* Path(const std::vector<Vector3>& points) {
  // Child order is path order. Points are set as world positions after parenting, so they hold
  // wherever the container stands.
  auto* container = engine::CreateObject("Path");
  for (size_t i = 0; i < points.size(); ++i) {
    auto* p = engine::CreateObject("P" + std::to_string(i), &container->transform());
    p->transform().SetPosition(points[i]);
  }
  return container;
}

}  // namespace

TEST(TranslateToTween, EndVectorMovesInTheStartVectorsSpace) {
  vtest::TestApp app;
  for (auto space : {Tweenums::World, Tweenums::Local}) {
    auto* parent = engine::CreateObject("Parent");
    // The offset makes the two spaces disagree: world (30, 40) is local (-70, 40) under this
    // parent, so a move in the wrong space would miss by 100.
    parent->transform().SetPosition({100, 0, 0});
    Element e("Coin", parent);
    auto s = std::make_shared<TranslateToTweenSettings>();
    s->UseEndVector = true;
    s->EndVector = {30, 40};
    s->StartVectorPositionType = space;
    s->EndVectorPositionType = space == Tweenums::World ? Tweenums::Local : Tweenums::World;  // never read
    auto* move = e.Add<TranslateToTween>([&](TranslateToTween& t) { t.translateToTweenSettings = s; });
    e.Wake();
    move->Play();
    app.RunFor(0.4f);
    ExpectAt(space == Tweenums::World ? e.t().position() : e.t().localPosition(), {30, 40, 0});
  }
}

TEST(TranslateToTween, FollowsAMovingTargetAndSharesItThroughTheAsset) {
  vtest::TestApp app;
  auto* goal = engine::CreateObject("Goal");
  goal->transform().SetPosition({200, 0, 0});
  auto s = std::make_shared<TranslateToTweenSettings>();
  s->Duration = 0.5f;
  s->UseStartVector = true;
  s->StartVector = {10, 20};
  Element e;
  auto* move = e.Add<TranslateToTween>([&](TranslateToTween& t) {
    t.translateToTweenSettings = s;
    t.target = &goal->transform();
  });
  Trace trace;
  move->onStartEvent.AddPersistentListener(trace.Note("start"));
  move->onCompleteEvent.AddPersistentListener(trace.Note("arrived"));
  e.Wake();
  ExpectAt(e.t().localPosition(), {10, 20, 0}, 1e-3f, "placed at the start vector");
  EXPECT_EQ(s->Target.get(), &goal->transform()) << "copied into the asset at creation";
  app.RunFrames(1);
  move->Play();
  app.RunFor(0.25f);
  // Half way through the 0.5 s move the goal jumps. Arriving at (0, 300) shows that the target's
  // position is read during the move and not just when it starts.
  goal->transform().SetPosition({0, 300, 0});
  app.RunFor(0.4f);
  ExpectAt(e.t().position(), {0, 300, 0});
  EXPECT_EQ(trace.calls, (std::vector<std::string>{"start", "arrived"}));

  move->Play();
  app.RunFor(0.1f);
  e.obj->SetActive(false);  // restores the captured position, then the start vector
  ExpectAt(e.t().localPosition(), {10, 20, 0});

  tweentest::LogCapture log;
  // The target is cleared in the shared settings too, not just on this component.
  move->RemoveTarget();
  EXPECT_FALSE(s->Target);
  e.obj->SetActive(true);
  // With no target and no end vector, no tween is returned and a line is logged.
  EXPECT_FALSE(move->TranslateTo()) << "nowhere to go";
  EXPECT_FALSE(log.lines.empty());
}

TEST(TranslateTween, EndPointsComeFromTheLastInitBodyAndTheCountForcesClamp) {
  vtest::TestApp app;
  Element e;
  e.t().SetLocalPosition({5, 6, 0});
  auto* move = e.Add<TranslateTween>([](TranslateTween& t) {
    t.tweenSettings.moveX = false;
    t.tweenSettings.yEndPos = 100;
    t.tweenSettings.translateDuration = 0.2f;
    t.tweenSettings.leanTweenLoop = pingPong;  // replaced by clamp: the loop count comes after
    t.tweenSettings.translateLoopCount = 2;
  });
  e.Wake();
  e.t().SetLocalPosition({50, 6, 0});  // moved after creation: the end x stays 5
  move->Play();
  // Enough for two passes of 0.2 s. Ping-pong would have ended back at the starting point (50, 6),
  // so ending at (5, 100) proves the clamp.
  app.RunFor(0.5f);
  ExpectAt(e.t().localPosition(), {5, 100, 0}, 1e-3f, "two clamp passes end at the end point");
  EXPECT_FALSE(engine::Tweens::IsTweening(move->translateTweenId));
  // InitBody takes the end x from where the object stands at the call: 5 after the move, then 7
  // once it is placed there.
  move->InitBody();
  EXPECT_FLOAT_EQ(move->moveToPos.x, 5);
  e.t().SetLocalPosition({7, 0, 0});
  move->InitBody();
  EXPECT_FLOAT_EQ(move->moveToPos.x, 7);
  EXPECT_NEAR(move->GetDuration(), 0.2f, 1e-6f);

  // Defaults: endless clamp passes.
  Element d;
  auto* endless = d.Add<TranslateTween>();
  d.Wake();
  endless->Play();
  app.RunFor(3);
  EXPECT_TRUE(engine::Tweens::IsTweening(endless->translateTweenId));
}

TEST(TranslateTween, StopWithResetRestoresOnlyTheCapturedPosition) {
  vtest::TestApp app;
  Element e;
  e.t().SetAnchoredPosition({12, 34});
  e.t().SetLocalScale({2, 2, 1});
  e.t().SetPivot({0, 1});
  auto* move = e.Add<TranslateTween>();
  e.Wake();
  // The anchored position (12, 34) is captured in this frame; moving the object to the origin
  // afterwards gives the reset something to undo.
  app.RunFrames(1);
  e.t().SetAnchoredPosition({0, 0});
  move->Stop(true);  // never played: still restores
  EXPECT_FLOAT_EQ(e.t().anchoredPosition().x, 12);
  EXPECT_FLOAT_EQ(e.sx(), 2) << "no zero scale";
  EXPECT_FLOAT_EQ(e.t().pivot().y, 1);

  move->Play();
  app.RunFor(0.2f);
  // Disabling freezes the object where it is, unlike Stop(true), so the position just before is
  // the expected one.
  const Vector3 there = e.t().localPosition();
  e.obj->SetActive(false);  // disable cancels without restoring
  ExpectAt(e.t().localPosition(), there);
  EXPECT_FALSE(engine::Tweens::IsTweening(move->translateTweenId));
}

TEST(TranslateTweenSO, SplineRunsFromTheFirstPointToTheSecondToLastAndRoutinesReshapeIt) {
  vtest::TestApp app;
  auto* path = Path({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}});
  auto s = std::make_shared<TranslateTweenSettings>();
  s->localMove = false;
  s->moveUsingSpline = true;
  s->translateDuration = 0.3f;
  s->translateLoopCount = 1;
  Element e;
  auto* fly = e.Add<TranslateTweenSO>([&](TranslateTweenSO& t) {
    t.tweenSettings = s;
    t.splineTargets = path;
  });
  e.Wake();
  // Four children give five points because the first is listed twice. Child i therefore sits at
  // list index i + 1.
  ASSERT_EQ(fly->targets.size(), 5u);
  ExpectAt(fly->targets[0], {0, 0, 0});
  ExpectAt(fly->targets[1], {0, 0, 0});
  fly->Play();
  app.RunFor(0.5f);
  // The curve ends at the second to last entry, targets[3] = (100, 100), which is the third child.
  ExpectAt(e.t().position(), {100, 100, 0}, 0.01f, "the last child only shapes the end");

  auto* caller = engine::CreateObject("Screen")->AddComponent<Caller>();
  // Both last entries get the same point. As the curve ends at the second to last, it now stops
  // exactly there.
  caller->StartCoroutine(fly->SetLastTwoSplineTargetPositions({300, 400, 0}));
  EXPECT_FLOAT_EQ(fly->targets.back().x, 0) << "not before the end of the frame";
  app.RunFrames(1);
  ExpectAt(fly->targets.back(), {300, 400, 0});
  fly->Play();
  app.RunFor(0.5f);
  ExpectAt(e.t().position(), {300, 400, 0}, 0.01f, "ends exactly at the point");

  // The offset is added to the child's current local position on each call, so y goes 0, 10, 20
  // within the one frame.
  caller->StartCoroutine(fly->SetSplineTargetLocalPositionAtIndex({0, 10, 0}, 2));
  caller->StartCoroutine(fly->SetSplineTargetLocalPositionAtIndex({0, 10, 0}, 2));
  app.RunFrames(1);
  EXPECT_NEAR(fly->targets[2].y, 20, 1e-3f) << "list index 2 is the second child; added twice";
  caller->StartCoroutine(fly->SetSplineTargetPositionAtIndex({7, 8, 0}, 0));
  caller->StartCoroutine(fly->SetFirstSplineTargetPosition({-50, 0, 0}));
  app.RunFrames(1);
  ExpectAt(path->transform().position(), {7, 8, 0}, 1e-3f, "index 0 is the container itself");
  ExpectAt(fly->targets[1], {-50, 0, 0});
  // This lookup counts children from 0, unlike the list index used by the setters: 3 is the fourth
  // child, and 4 is out of range and gives null.
  EXPECT_EQ(fly->GetTranslateTargetGOByIndex(3), path->transform().GetChild(3)->gameObject());
  EXPECT_EQ(fly->GetTranslateTargetGOByIndex(4), nullptr);

  tweentest::LogCapture log;
  // Index 9 is beyond the five points; the request logs instead of moving anything.
  caller->StartCoroutine(fly->SetSplineTargetPositionAtIndex({0, 0, 0}, 9));
  app.RunFrames(1);
  // Two children plus the doubled first make three points, so no tween is created. Together with
  // the bad index above, at least two lines are logged.
  fly->SetSplineTargets(Path({{0, 0, 0}, {1, 1, 0}}));
  EXPECT_FALSE(fly->TranslateWorldSpline()) << "three points are too few";
  EXPECT_GE(log.lines.size(), 2u);
}

TEST(XYTranslateTween, DirectionAndKindGiveTheEndCoordinate) {
  vtest::TestApp app;
  struct Case {
    Tweenums::XYDirection dir;
    Tweenums::AnimationType type;
    float x, y;
  };
  // From an anchored position of (10, 20), magnitude 5.
  for (const Case& c :
       {Case{Tweenums::Up, Tweenums::By, 10, 25}, Case{Tweenums::Down, Tweenums::By, 10, 15},
        Case{Tweenums::Left, Tweenums::By, 5, 20}, Case{Tweenums::Right, Tweenums::By, 15, 20},
        Case{Tweenums::Down, Tweenums::To, 10, 5}, Case{Tweenums::Left, Tweenums::To, 5, 20}}) {
    Element e;
    e.t().SetAnchoredPosition({10, 20});
    auto s = std::make_shared<XYTranslateTweenSettings>();
    s->XYDirection = c.dir;
    s->XYTranslateAnimType = c.type;
    s->XYTranslateMagnitude = 5;
    s->XYTranslateLoopCount = 1;
    auto* slide = e.Add<XYTranslateTween>([&](XYTranslateTween& t) { t.xYTranslateSettings = s; });
    e.Wake();
    app.RunFrames(1);
    slide->Play();
    app.RunFor(0.4f);
    ExpectAt(e.t().localPosition(), {c.x, c.y, 0}, 1e-3f,
             std::to_string(c.dir) + "/" + std::to_string(c.type));
  }
}

TEST(XYTranslateTween, LoopModeComesLastAndTheMagnitudeIsShared) {
  vtest::TestApp app;
  auto s = std::make_shared<XYTranslateTweenSettings>();
  // Two ping-pong passes are one trip out and one back, after which the tween ends at 0.
  s->XYTranslateLoopCount = 2;
  s->LTLTXYTranslate = pingPong;
  Element a, b;
  a.t().SetAnchoredPosition({0, 0});
  auto* ta = a.Add<XYTranslateTween>([&](XYTranslateTween& t) { t.xYTranslateSettings = s; });
  auto* tb = b.Add<XYTranslateTween>([&](XYTranslateTween& t) { t.xYTranslateSettings = s; });
  a.Wake();
  b.Wake();
  app.RunFrames(1);
  ta->Play();
  app.RunFor(0.2f);
  EXPECT_GT(a.t().localPosition().y, 15);
  app.RunFor(0.3f);
  EXPECT_NEAR(a.t().localPosition().y, 0, 1e-3f) << "there and back";
  EXPECT_FALSE(engine::Tweens::IsTweening(ta->xYTranslateTweenID));

  // SetMagnitude writes to the settings both components share, so tb sees 50 although only ta was
  // told.
  ta->SetMagnitude(50);
  EXPECT_FLOAT_EQ(tb->GetMagnitude(), 50);
  // The mode is still ping-pong, but a single pass ends at the far side, at 50.
  s->XYTranslateLoopCount = 1;
  tb->Play();
  app.RunFor(0.3f);
  EXPECT_NEAR(b.t().localPosition().y, 50, 1e-3f);

  // Stop with reset puts it back at the captured position; a stored mode 0 with count -1 runs on.
  s->LTLTXYTranslate = notUsed;
  s->XYTranslateLoopCount = -1;
  tb->Play();
  app.RunFor(1);
  EXPECT_TRUE(engine::Tweens::IsTweening(tb->xYTranslateTweenID));
  // The capture dates from the first frame, before the run that left this object at 50, so the
  // reset goes back to 0.
  tb->Stop(true);
  EXPECT_NEAR(b.t().localPosition().y, 0, 1e-3f);
}
