/*
 * These tests check that a path through given points starts at the second point, ends at the
 * second to last and is walked by travelled distance. Each builds a spline, then compares its
 * length, points and directions with hand-worked values. The curved case also compares against a
 * separate evaluation of the formula, so the spline's own arithmetic isn't its only witness.
 * Degenerate input is covered last: coincident points, and lists too short to form a segment.
 */
#include "engine/tweening/CatmullRomSpline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "tests/engine/tweening/TweenFixtures.h"

namespace {
using engine::CatmullRomSpline;
using engine::Vector3;
using tweentest::ExpectVec;

// The uniform Catmull-Rom formula between p1 and p2.
Vector3 Cr(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
  // Runs once per coordinate. At u = 0 the sum reduces to b_, and at u = 1 to c_, so a segment
  // meets its inner points exactly while a and d_ only bend it.
  auto f = [u](float a, float b_, float c_, float d_) {
    return 0.5f * (2 * b_ + (c_ - a) * u + (2 * a - 5 * b_ + 4 * c_ - d_) * u * u +
                   (-a + 3 * b_ - 3 * c_ + d_) * u * u * u);
  };
  return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y), f(p0.z, p1.z, p2.z, p3.z)};
}

TEST(CatmullRomSplineTest, RunsFromTheSecondPointToTheSecondToLast) {
  CatmullRomSpline path({{-5, 3, 0}, {0, 0, 0}, {4, 2, 0}, {8, 0, 0}, {20, -9, 0}});
  ExpectVec(path.PointAt(0), {0, 0, 0}, 0);
  ExpectVec(path.PointAt(1), {8, 0, 0}, 0);
  // Out-of-range fractions hold the ends.
  ExpectVec(path.PointAt(-0.5f), {0, 0, 0}, 0);
  ExpectVec(path.PointAt(1.5f), {8, 0, 0}, 0);
}

TEST(CatmullRomSplineTest, EvenlySpacedPointsOnALineGiveAnEvenWalk) {
  CatmullRomSpline path({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  // The outer points only shape the curve, so the walk covers x = 0 to x = 2, not the full 4
  // units.
  EXPECT_NEAR(path.length(), 2, 1e-5);
  for (float r : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}) ExpectVec(path.PointAt(r), {2 * r, 0, 0}, 1e-5f);
}

TEST(CatmullRomSplineTest, WalksACurvedPathAtConstantSpeed) {
  // Uneven spacing: a plain parameter walk would hurry along the long segment.
  std::vector<Vector3> pts{{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {6, 1, 0}, {7, 0, 0}, {7, 0, 0}};
  // Doubling both end points makes the walk cover all four distinct points, since the first and
  // last entries are never travelled to.
  CatmullRomSpline path(pts);
  const int n = 200;
  std::vector<float> steps;
  Vector3 prev = path.PointAt(0);
  for (int i = 1; i <= n; ++i) {
    Vector3 p = path.PointAt(static_cast<float>(i) / n);
    steps.push_back(Vector3::Distance(prev, p));
    prev = p;
  }
  float expected = path.length() / n;
  // Steps are straight chords while the length is measured along the curve, so the bends need the
  // half percent of slack.
  for (float s : steps) EXPECT_NEAR(s, expected, expected * 0.005f);
  // Every point lies on the curve itself: the middle of the symmetric path is its middle segment's middle.
  ExpectVec(path.PointAt(0.5f), Cr(pts[1], pts[2], pts[3], pts[4], 0.5f), 1e-4f);
}

TEST(CatmullRomSplineTest, DirectionFollowsThePath) {
  CatmullRomSpline path({{0, -1, 0}, {0, 0, 0}, {0, 1, 0}, {0, 2, 0}});
  ExpectVec(path.DirectionAt(0.5f), {0, 1, 0}, 1e-5f);
  CatmullRomSpline still({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}});
  // With no distance to walk, the direction must come back as a zero vector instead of a division
  // by zero.
  EXPECT_EQ(still.length(), 0);
  ExpectVec(still.PointAt(0.5f), {1, 1, 0}, 0);
  ExpectVec(still.DirectionAt(0.5f), {0, 0, 0}, 0);
}

TEST(CatmullRomSplineTest, FewerThanFourPointsArePaddedWithAWarning) {
  vtest::TestApp app;  // collects the log
  CatmullRomSpline two({{0, 0, 0}, {4, 0, 0}});
  ExpectVec(two.PointAt(0), {0, 0, 0}, 0);
  ExpectVec(two.PointAt(0.5f), {2, 0, 0}, 1e-4f);
  ExpectVec(two.PointAt(1), {4, 0, 0}, 0);
  CatmullRomSpline three({{9, 9, 0}, {0, 0, 0}, {4, 0, 0}});
  ExpectVec(three.PointAt(0), {0, 0, 0}, 0);
  ExpectVec(three.PointAt(1), {4, 0, 0}, 0);
  CatmullRomSpline one({{3, 3, 0}});
  ExpectVec(one.PointAt(0.7f), {3, 3, 0}, 0);
  CatmullRomSpline none({});
  ExpectVec(none.PointAt(0.7f), {0, 0, 0}, 0);
  // One warning for each of the four short lists, including the empty one.
  EXPECT_EQ(app.CountLogs(engine::LogType::Warning), 4);
}

}  // namespace
