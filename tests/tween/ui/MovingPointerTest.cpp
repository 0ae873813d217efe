// The tutorial's hand on the fixed clock: hidden, placed on the first target, shown hovering,
// then gliding from target to target at a constant speed and hovering on the last.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tweening/Tweens.h"
#include "tests/support/TestApp.h"
#include "tests/tween/TweenFixture.h"
#include "tween/ui/MovingPointer.h"

using namespace game;
using engine::Vector3;
using tweentest::Element;
using tweentest::ExpectVec;

namespace {

struct PointerScene {
  vtest::TestApp app;
  Element root{"TutorialPointer"};
  Element hand{"Hand", root.obj};
  TranslateTween* hover;
  MovingPointer* pointer;
  std::vector<engine::Transform*> targets;
  int64_t start = 0;

  explicit PointerScene(std::vector<Vector3> points = {{0, 0, 0}, {300, 0, 0}, {300, 400, 0}}) {
    root.t().SetPosition({500, 500, 0});
    for (Vector3 p : points) {
      auto* t = engine::CreateObject("Target");
      t->transform().SetPosition(p);
      targets.push_back(&t->transform());
    }
    hover = hand.Add<TranslateTween>([](TranslateTween& t) {
      t.tweenSettings.moveX = false;
      t.tweenSettings.yEndPos = 20;
      t.tweenSettings.leanTweenLoop = pingPong;
    });
    auto* h = hand.Add<Pointer>([this](Pointer& p) { p.HandHover = hover; });
    pointer = root.Add<MovingPointer>([&](MovingPointer& m) {
      m.Pointer = h;
      m.HideBeforeBeginDelay = 0.5f;
      m.DelayBeforeMovement = 2;
      m.speed = 300;
      for (auto* t : targets) m.Targets.emplace_back(t);
    });
    hand.Wake();
  }
  void Enable() {
    start = engine::Time::frameCount;
    root.obj->SetActive(true);
  }
  void To(int64_t frame) { app.RunFrames(static_cast<int>(start + frame - engine::Time::frameCount)); }
  Vector3 At() const { return root.obj->transform().position(); }
  bool Hovering() const { return hover->translateTween.IsRunning(); }
  bool HandShown() const { return hand.obj->activeSelf(); }
};

}  // namespace

TEST(MovingPointer, ShowsTheGestureFromTheFirstTargetToTheLast) {
  PointerScene s;
  s.Enable();
  EXPECT_FALSE(s.HandShown());
  s.To(59);
  ExpectVec(s.At(), {500, 500, 0});  // the layout settles for a second
  s.To(60);
  ExpectVec(s.At(), {0, 0, 0});
  EXPECT_FALSE(s.HandShown());  // HideBeforeBeginDelay
  s.To(90);
  EXPECT_TRUE(s.HandShown());
  EXPECT_TRUE(s.Hovering());
  s.To(209);
  ExpectVec(s.At(), {0, 0, 0});
  s.To(210);
  EXPECT_FALSE(s.Hovering());  // DelayBeforeMovement over: the glide begins
  // 300 units at 300 a second, eased out: half way in time is sin(45 degrees) of the way.
  s.To(240);
  ExpectVec(s.At(), {300 * std::sin(engine::Mathf::PI / 4), 0, 0}, 1e-2f);
  s.To(270);
  ExpectVec(s.At(), {300, 0, 0});
  s.To(349);
  EXPECT_FALSE(s.Hovering());
  s.To(350);  // 400 units more: 4/3 s
  ExpectVec(s.At(), {300, 400, 0});
  EXPECT_TRUE(s.Hovering());
  s.To(600);
  ExpectVec(s.At(), {300, 400, 0});  // and it stays there
}

TEST(MovingPointer, HiddenMidGlideItStopsAndAnotherEnablingStartsAfresh) {
  PointerScene s;
  s.Enable();
  s.To(240);
  s.root.obj->SetActive(false);
  const Vector3 left = s.At();
  s.To(400);
  ExpectVec(s.At(), left);  // the old glide does not drag the hidden pointer on
  s.Enable();
  EXPECT_FALSE(s.HandShown());
  s.To(60);
  ExpectVec(s.At(), {0, 0, 0});
  s.To(350);
  ExpectVec(s.At(), {300, 400, 0});
}

TEST(MovingPointer, FewTargetsAndTheCallersOwnList) {
  {
    // None: the hand shows where the object is, hovers, and hovers again after the delay.
    PointerScene s(std::vector<Vector3>{});
    s.Enable();
    s.To(90);
    EXPECT_TRUE(s.HandShown());
    EXPECT_TRUE(s.Hovering());
    s.To(211);
    EXPECT_TRUE(s.Hovering());
    ExpectVec(s.At(), {500, 500, 0});
  }
  {
    // One, and the same point twice: a move of no length, then hovering.
    PointerScene s({{10, 20, 0}, {10, 20, 0}});
    s.Enable();
    s.To(60);
    ExpectVec(s.At(), {10, 20, 0});
    s.To(212);
    EXPECT_TRUE(s.Hovering());
    ExpectVec(s.At(), {10, 20, 0});
  }
  {
    // A caller's own points: its list stays as it was.
    PointerScene s(std::vector<Vector3>{});
    s.Enable();
    std::vector<Vector3> points{{0, 0, 0}, {30, 0, 0}};
    s.pointer->SetWithWorldPositionsAndPlay(points, 0.1f);
    s.To(45);  // shown at 0.5 s, hovering for 0.1 s, gliding for 0.1 s
    EXPECT_EQ(points.size(), 2u);
    ExpectVec(s.At(), {30, 0, 0});
  }
}
