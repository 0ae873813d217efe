#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ColorTargets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tweening/Tweens.h"
#include "tests/support/TestApp.h"

namespace tweentest {

// Stand-ins for the UI's group alpha and graphic colour.
struct FakeGroup : engine::Component, engine::IAlphaTarget {
  float alpha = 1;
  int writes = 0;
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override {
    alpha = a;
    ++writes;
  }
};

struct FakeGraphic : engine::Component, engine::IColorTarget {
  engine::Color color = engine::Color::white();
  int writes = 0;
  engine::Color GetColor() const override { return color; }
  void SetColor(engine::Color c) override {
    color = c;
    ++writes;
  }
};

// A headless engine on the fixed 1/60 s step; frame numbers count from the fixture's start.
class TweenTest : public ::testing::Test {
 protected:
  vtest::TestApp app;
  static int64_t Frame() { return engine::Time::frameCount; }
  void Frames(int n) { app.RunFrames(n); }
  // Frames until a step scheduled s seconds after now begins (the earliest is the next frame).
  static int FramesFor(float seconds) { return std::max(1, static_cast<int>(seconds * 60 + 0.5f)); }
};

inline void ExpectVec(engine::Vector3 actual, engine::Vector3 expected, float tol = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

}  // namespace tweentest
