// What each kind of tween writes, frame by frame on the fixed step.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/tweening/CatmullRomSpline.h"
#include "tests/engine/tweening/TweenFixtures.h"

namespace {
using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Tweens;
using engine::Vector3;
using tweentest::ExpectVec;
using tweentest::FakeGraphic;
using tweentest::FakeGroup;
using tweentest::TweenTest;

class TweenKindsTest : public TweenTest {
 protected:
  // A parent moved, turned and scaled, so local and world coordinates differ.
  GameObject* Parent() {
    auto* p = engine::CreateObject("Parent");
    // With this offset and scale, a child's world x is 100 + 2 * local x and its world y is 50 + 2
    // * local y, so mixing up the two spaces shows in the results.
    p->transform().SetLocalPosition({100, 50, 0});
    p->transform().SetLocalScale({2, 2, 1});
    return p;
  }
  GameObject* Child(GameObject* parent, Vector3 local = {}) {
    auto* c = engine::CreateObject("Child", &parent->transform());
    // Set after parenting, so the given position is an offset within the parent.
    c->transform().SetLocalPosition(local);
    return c;
  }
};

TEST_F(TweenKindsTest, MovesToAPointInWorldOrLocalSpaceFromWhereTheObjectIs) {
  auto* parent = Parent();
  auto* world = Child(parent, {10, 0, 0});
  auto* local = Child(parent, {10, 0, 0});
  Tweens::Move(world, {300, 50, 0}, 0.5f);
  Tweens::MoveLocal(local, {30, 20, 0}, 0.5f).SetEase(Ease::OutQuad);
  world->transform().SetLocalPosition({0, 0, 0});  // moved before the first update: the start is read then
  Frames(15);
  // The reset put the object at world x = 100, so halfway to 300 is 200. A start read when the
  // tween was made would be 120 and give 210.
  ExpectVec(world->transform().position(), {200, 50, 0});
  ExpectVec(local->transform().localPosition(), {10 + 20 * 0.75f, 20 * 0.75f, 0});
  Frames(15);
  ExpectVec(world->transform().position(), {300, 50, 0});
  ExpectVec(local->transform().localPosition(), {30, 20, 0});
}

TEST_F(TweenKindsTest, MoveTowardFollowsATargetThatMoves) {
  auto* go = engine::CreateObject("Coin");
  auto* target = engine::CreateObject("Box");
  target->transform().SetPosition({60, 0, 0});
  Tweens::MoveToward(go, &target->transform(), 1.f);
  Frames(30);
  ExpectVec(go->transform().position(), {30, 0, 0});
  target->transform().SetPosition({60, 120, 0});
  Frames(15);  // three quarters of the way toward where the target is now
  // The blend runs from the original start, not from the current position: 0.75 * (60, 120) = (45,
  // 90).
  ExpectVec(go->transform().position(), {45, 90, 0});
  target->transform().SetPosition({0, 200, 0});
  Frames(15);
  ExpectVec(go->transform().position(), {0, 200, 0});
}

TEST_F(TweenKindsTest, MoveTowardATargetThatGoesKeepsItsLastPlace) {
  auto* go = engine::CreateObject("Coin");
  auto* target = engine::CreateObject("Box");
  target->transform().SetPosition({60, 0, 0});
  bool done = false;
  Tweens::MoveToward(go, &target->transform(), 1.f).SetOnComplete([&] { done = true; });
  Frames(30);
  // Destroyed at the halfway point. The tween goes on toward the last position it read and still
  // completes, unlike a tween whose own object is destroyed.
  engine::DestroyImmediate(target);
  Frames(30);
  EXPECT_TRUE(done);
  ExpectVec(go->transform().position(), {60, 0, 0});
}

TEST_F(TweenKindsTest, SplineMovesAtConstantSpeedAndTurnsAlongThePath) {
  auto* parent = Parent();
  auto* world = Child(parent);
  auto* local = Child(parent);
  // An L: right along y = 0, then up along x = 10.
  std::vector<Vector3> pts{{-10, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {10, 20, 0}};
  // The same points serve as world coordinates here and as parent-relative ones below, so each
  // object is checked in its own space.
  Tweens::MoveSpline(world, pts, 1.f).SetOrientToPath2d(true);
  Tweens::MoveSplineLocal(local, pts, 1.f).SetOrientToPath2d(true, {0, 0, -1});
  engine::CatmullRomSpline path(pts);
  // The heading, from two points either side.
  auto heading = [&](float r) {
    // PointAt holds the ends outside 0 to 1, so r has to stay at least 0.001 inside for both
    // samples to be distinct points on the path.
    Vector3 d = path.PointAt(r + 1e-3f) - path.PointAt(r - 1e-3f);
    float a = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
    // atan2 gives -180 to 180, while the angles compared here run from 0 to 360; a heading of -2
    // becomes 358.
    return a < 0 ? a + 360 : a;
  };
  Frames(6);
  ExpectVec(world->transform().position(), path.PointAt(0.1f));
  EXPECT_NEAR(world->transform().eulerZ(), heading(0.1f), 0.5f);  // just under 0: dipping before the bend
  ExpectVec(local->transform().localPosition(), path.PointAt(0.1f));
  Frames(24);
  // Half the time is half the distance on this symmetric path, which is the corner point. The
  // tangent there runs parallel to the line between its neighbours (0, 0) and (10, 10), hence 45
  // degrees.
  EXPECT_NEAR(world->transform().eulerZ(), 45, 0.5f);  // round the bend
  Frames(24);
  ExpectVec(world->transform().position(), path.PointAt(0.9f));
  EXPECT_NEAR(world->transform().eulerZ(), heading(0.9f), 0.5f);
  EXPECT_NEAR(local->transform().localEulerZ(), heading(0.9f), 0.5f);
  Frames(6);
  // The walk stops at the second-to-last point; (10, 20) only shapes the curve.
  ExpectVec(world->transform().position(), {10, 10, 0});
  ExpectVec(local->transform().localPosition(), {10, 10, 0});
}

TEST_F(TweenKindsTest, OneCoordinateMovesAndTheOthersKeepTheirs) {
  auto* parent = Parent();
  auto* a = Child(parent, {0, 5, 1});
  auto* b = Child(parent, {0, 5, 1});
  Tweens::MoveLocalX(a, 40, 0.5f);
  // Each tween must write only its own coordinate; writing a whole position from its start would
  // undo the other's progress.
  Tweens::MoveLocalY(a, -5, 0.5f);  // both at once compose
  Tweens::MoveX(b, 300, 0.5f);      // world x, world y and z kept
  Frames(30);
  ExpectVec(a->transform().localPosition(), {40, -5, 1});
  // World y is 50 + 2 * 5 = 60, and z stays 1 because the parent neither shifts nor scales it.
  ExpectVec(b->transform().position(), {300, 60, 1});
}

TEST_F(TweenKindsTest, RotationTurnsByDegreesFromTheStartOrToAnAngleTheShortWay) {
  auto* by = engine::CreateObject("Spinner");
  auto* to = engine::CreateObject("Wiggle");
  by->transform().SetLocalEulerZ(30);
  to->transform().SetLocalEulerZ(350);
  // The delay takes 15 frames and the turn 30, so it ends on frame 45.
  Tweens::RotateAroundZ(by, 360, 0.5f).SetDelay(0.25f);
  Tweens::RotateZTo(to, 10, 0.5f);
  Frames(10);
  by->transform().SetLocalEulerZ(45);  // still in the delay: counted from here
  Frames(20);
  // Frame 30 is 15 frames into the turn, so half of 360 has been added to the angle set during the
  // delay.
  EXPECT_NEAR(by->transform().localEulerZ(), 45 + 180, 1e-3);
  // From 350 the short way to 10 is 20 degrees forward through 360, so the stored angle may be
  // 370; the remainder makes both readings equal.
  EXPECT_NEAR(std::fmod(to->transform().localEulerZ(), 360.f), 10, 1e-3);
  Frames(15);
  // The angle is not wrapped: a full turn from 45 reads 405.
  EXPECT_NEAR(by->transform().localEulerZ(), 45 + 360, 1e-3);
}

TEST_F(TweenKindsTest, ScaleAlphaAndColour) {
  auto* go = engine::CreateObject("Badge");
  auto* group = go->AddComponent<FakeGroup>();
  auto* graphic = go->AddComponent<FakeGraphic>();
  Tweens::Scale(go, {2, 3, 0}, 0.5f);
  Tweens::Alpha(go, 0.f, 0.5f);
  Tweens::ColorTo(go, Color(0, 0.5f, 1, 0), 0.5f);
  Frames(15);
  // Scale starts at 1 on each axis, so halfway to (2, 3, 0) is (1.5, 2, 0.5).
  ExpectVec(go->transform().localScale(), {1.5f, 2, 0.5f});
  EXPECT_NEAR(group->alpha, 0.5f, 1e-5);
  EXPECT_NEAR(graphic->color.g, 0.75f, 1e-5);
  EXPECT_NEAR(graphic->color.a, 0.5f, 1e-5);
  Frames(15);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_EQ(graphic->color, Color(0, 0.5f, 1, 0));
  // The interfaces may also be given directly.
  Tweens::Alpha(static_cast<engine::IAlphaTarget*>(group), 1.f, 0.25f);
  // The casts pick the overload that takes the interface instead of looking for a component on an
  // object.
  Tweens::ColorTo(static_cast<engine::IColorTarget*>(graphic), Color::white(), 0.25f);
  Frames(15);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_EQ(graphic->color, Color::white());
}

TEST_F(TweenKindsTest, AValueReportsThroughItsUpdateCallback) {
  std::vector<float> seen;
  bool done = false;
  // No object is needed: the value reaches the test only through the callback. Three seconds are
  // 180 frames.
  Tweens::Value(nullptr, 100, 350, 3.f)
      .SetEase(Ease::OutCubic)
      .SetOnUpdate([&](float v) { seen.push_back(v); })
      .SetOnComplete([&] { done = true; });
  Frames(90);
  ASSERT_EQ(seen.size(), 90u);
  // Index 89 is the 90th update, half the duration: 100 + 250 * 0.875 = 318.75.
  EXPECT_NEAR(seen[89], 100 + 250 * engine::EaseValue(Ease::OutCubic, 0.5f), 1e-3);
  EXPECT_FALSE(done);
  Frames(90);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(seen.back(), 350);
  // Exactly one update per frame: the final value is part of the last frame's update, not an extra
  // call.
  EXPECT_EQ(seen.size(), 180u);
}

TEST_F(TweenKindsTest, KeyframedEasesEndWhereTheyBegan) {
  auto* go = engine::CreateObject("Suitcase");
  Tweens::RotateAroundZ(go, 20, 0.4f).SetEase(Ease::Shake);
  auto* other = engine::CreateObject("Curve");
  // The curve passes 1 on its way, and the result must not be clamped: at its middle key the move
  // reaches 10 * 2 = 20 before settling at 10.
  Tweens::MoveLocalY(other, 10, 0.4f).SetEase(engine::AnimationCurve{{0, 0}, {0.5f, 2}, {1, 1}});
  Frames(6);
  // Frame 6 of 24 is a quarter of the way, the first peak of the shake; frame 18 is the opposite
  // one.
  EXPECT_NEAR(go->transform().localEulerZ(), 20, 1e-3);
  Frames(6);
  EXPECT_NEAR(other->transform().localPosition().y, 20, 1e-3);
  Frames(6);
  EXPECT_NEAR(go->transform().localEulerZ(), -20, 1e-3);
  Frames(6);
  EXPECT_NEAR(go->transform().localEulerZ(), 0, 1e-3);
  EXPECT_NEAR(other->transform().localPosition().y, 10, 1e-3);
}

TEST_F(TweenKindsTest, DelayedCallsRunOnceAfterTheirDelay) {
  int64_t at = -1;
  int runs = 0;
  auto h = Tweens::DelayedCall(0.75f, [&] {
    ++runs;
    at = Frame();
  });
  EXPECT_GT(h.id(), 0);
  Frames(90);
  // 0.75 s at 60 frames a second is frame 45. Running on to frame 90 shows that the call doesn't
  // repeat.
  EXPECT_EQ(at, 45);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(h.IsRunning());
  auto cancelled = Tweens::DelayedCall(0.5f, [&] { ++runs; });
  Frames(10);
  // Cancelled 10 frames into a 30-frame wait, by id instead of through the handle.
  Tweens::Cancel(cancelled.id());
  Frames(60);
  EXPECT_EQ(runs, 1);
}

TEST_F(TweenKindsTest, RealTimeTweensIgnoreTheTimeScale) {
  auto* game = engine::CreateObject("Game");
  auto* real = engine::CreateObject("Real");
  Tweens::MoveLocalX(game, 10, 0.5f);
  Tweens::MoveLocalX(real, 10, 0.5f).SetUseRealTime(true);
  engine::Time::timeScale = 0;
  Frames(15);
  EXPECT_FLOAT_EQ(game->transform().localPosition().x, 0);
  EXPECT_NEAR(real->transform().localPosition().x, 5, 1e-4);
  // At double speed the 15 frames give 0.5 s of game time, the whole duration, which also shows
  // that none of it passed while the scale was 0.
  engine::Time::timeScale = 2;
  Frames(15);
  EXPECT_NEAR(game->transform().localPosition().x, 10, 1e-4);
  // The scale is static, so it is put back for code that runs later.
  engine::Time::timeScale = 1;
}

TEST_F(TweenKindsTest, WritesLandAfterUpdateAndBeforeLateUpdate) {
  // Samples the position on both sides of the tween pass within each frame.
  struct Watcher : engine::Behaviour {
    std::vector<float> inUpdate, inLate;
    void Update() override { inUpdate.push_back(transform().localPosition().x); }
    void LateUpdate() override { inLate.push_back(transform().localPosition().x); }
  };
  auto* go = engine::CreateObject("Watched");
  auto* w = go->AddComponent<Watcher>();
  Tweens::MoveLocalX(go, 60, 1);
  Frames(3);
  ASSERT_EQ(w->inUpdate.size(), 3u);
  ASSERT_EQ(w->inLate.size(), 3u);
  for (size_t f = 0; f < 3; ++f) {
    // The move covers 60 units in 60 frames, one per frame: in the third frame Update sees 2 and
    // LateUpdate sees 3.
    EXPECT_NEAR(w->inUpdate[f], static_cast<float>(f), 1e-4) << "Update sees the last frame's value";
    EXPECT_NEAR(w->inLate[f], static_cast<float>(f + 1), 1e-4) << "LateUpdate sees this frame's";
  }
}

TEST_F(TweenKindsTest, BadInputIsLoggedAndOnlyTheTimingRuns) {
  auto* bare = engine::CreateObject("NoGroup");
  int completes = 0;
  auto count = [&] { ++completes; };
  Tweens::Alpha(bare, 0, 0.25f).SetOnComplete(count);
  Tweens::ColorTo(bare, Color::black(), 0.25f).SetOnComplete(count);
  Tweens::MoveLocal(nullptr, {1, 1, 0}, 0.25f).SetOnComplete(count);
  Tweens::Scale(bare, {2, 2, 2}, -3).SetOnComplete(count);  // a negative duration runs as 0
  Tweens::MoveToward(bare, nullptr, 0.25f).SetOnComplete(count);
  Tweens::Value(nullptr, 0, 1, 0.25f).SetDelay(-1).SetOnComplete(count);
  // Checked before any frame runs, so the warnings must come from the calls that set the tweens
  // up.
  EXPECT_GE(app.CountLogs(engine::LogType::Warning), 6);
  Frames(1);
  EXPECT_EQ(completes, 1);  // the zero-length scale
  ExpectVec(bare->transform().localScale(), {2, 2, 2});
  Frames(14);
  // The other five finish at 0.25 s, frame 15. The negative delay counts as none; otherwise its
  // tween would not end with the rest.
  EXPECT_EQ(completes, 6);
  // Neither move without a valid object or target may have written to this one.
  ExpectVec(bare->transform().localPosition(), {0, 0, 0});
}

}  // namespace
