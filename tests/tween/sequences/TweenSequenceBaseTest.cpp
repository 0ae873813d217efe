/*
 * Steps tween sequences and a timeline-driven sequencer through simulated frames and checks call
 * order, frame numbers and positions. StaggerSequence logs its set-up calls and the frame on which
 * an item starts, so timing is compared as plain data. In SequencerScene control runs in a loop:
 * the sequencer starts the director, the timeline's signal at time 0 calls back into PlayTweens,
 * and that reaches the counting tweens. Components are added and configured before their element
 * is woken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/media/Timeline.h"
#include "tests/support/TestApp.h"
#include "tests/tween/LogCapture.h"
#include "tests/tween/TweenFixture.h"
#include "tween/components/TranslateTween.h"
#include "tween/sequences/TweenSequenceBase.h"
#include "tween/sequences/TweenSequencer.h"

using namespace game;
using engine::Vector3;
using tweentest::Element;

namespace {

// A sequence as the game's sequences are written: its first frame resets, fetches, prepares,
// then it staggers the items of its list.
struct StaggerSequence : TweenSequenceBase {
  std::vector<std::string> calls;
  std::vector<std::pair<int, int64_t>> started;  // item, frame
  int items = 3;
  float delay = 0.25f;
  void Start() override {
    Reset();
    ComponentSetup();
    TweenSetup();
  }
  void Reset() override { calls.push_back("Reset"); }
  void ComponentSetup() override { calls.push_back("ComponentSetup"); }
  void TweenSetup() override {
    calls.push_back("TweenSetup");
    for (int i = 0; i < items; ++i)
      StartCoroutine(PlayListAnimationsWithDelay(
          i, delay, [this](int k) { started.emplace_back(k, engine::Time::frameCount); }));
    calls.push_back("staggered");  // nothing ran inside the calls
    // The extra entry makes the exact comparison of calls fail if an item ran inside
    // StartCoroutine instead of on a later step.
    if (!started.empty()) calls.push_back("ran early");
  }
  using TweenSequenceBase::SetMidTargetLocalPosition;
};

// A tween component that counts what the sequencer asks of it.
struct CountingTween : TweenBase {
  int plays = 0, stops = 0, resets = 0;
  void Play() override { ++plays; }
  void Stop(bool reset) override {
    ++stops;
    resets += reset ? 1 : 0;
  }
};

}  // namespace

TEST(TweenSequenceBase, FirstFrameSetsUpInOrderAndStaggersTheItems) {
  vtest::TestApp app;
  Element e;
  auto* seq = e.Add<StaggerSequence>();
  e.Wake();
  const int64_t woke = engine::Time::frameCount;
  app.RunFrames(40);
  EXPECT_EQ(seq->calls, (std::vector<std::string>{"Reset", "ComponentSetup", "TweenSetup", "staggered"}));
  // Started in the first frame's Start; item k follows k x 0.25 s (15 frames) later, and item 0
  // on the routine's next step, the frame after.
  ASSERT_EQ(seq->started.size(), 3u);
  const int64_t startFrame = woke + 1;
  EXPECT_EQ(seq->started[0], (std::pair<int, int64_t>{0, startFrame + 1}));
  EXPECT_EQ(seq->started[1], (std::pair<int, int64_t>{1, startFrame + 15}));
  EXPECT_EQ(seq->started[2], (std::pair<int, int64_t>{2, startFrame + 30}));
}

TEST(TweenSequenceBase, MidWaypointSitsOnTheLineBetweenTheFirstAndLastChild) {
  vtest::TestApp app;
  Element holder("Holder");
  auto* container = engine::CreateObject("Waypoints", &holder.t());
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{5, 5, 5}, Vector3{100, 40, 0}})
    engine::CreateObject("Point", &container->transform())->transform().SetLocalPosition(p);
  auto* seq = holder.Add<StaggerSequence>([](StaggerSequence& s) { s.items = 0; });
  holder.Wake();
  struct Case {
    TweenSequenceBase::Axis axis;
    float proportion;
    Vector3 expected;
  };
  // The target starts at (7, 9, 3) each time.
  const Case cases[] = {
      {TweenSequenceBase::Axis::X, 0.5f, {50, 9, 0}},      {TweenSequenceBase::Axis::Y, 0.25f, {7, 10, 0}},
      {TweenSequenceBase::Axis::XY, 0.5f, {50, 20, 0}},    {TweenSequenceBase::Axis::XY, 1.5f, {150, 60, 0}},
      {TweenSequenceBase::Axis::XY, -0.5f, {-50, -20, 0}}, {TweenSequenceBase::Axis::None, 0.5f, {7, 9, 3}},
  };
  engine::Transform* target = container->transform().GetChild(1);
  tweentest::LogCapture log;
  for (const Case& c : cases) {
    // Put back before each case because the call moves the target, and an axis left out keeps
    // whatever the previous case wrote.
    target->SetLocalPosition({7, 9, 3});
    seq->SetMidTargetLocalPosition(&container->transform(), target, c.axis, c.proportion, nullptr);
    tweentest::ExpectVec(target->localPosition(), c.expected);
  }
  EXPECT_TRUE(log.Has(engine::LogType::Warning, "This isn't supposed to happen."));

  // One waypoint: its own coordinate whatever the proportion. None at all: nothing moves.
  auto* single = engine::CreateObject("Single");
  engine::CreateObject("Only", &single->transform())->transform().SetLocalPosition({3, 4, 0});
  auto* loose = engine::CreateObject("Loose");
  loose->transform().SetLocalPosition({1, 1, 1});
  seq->SetMidTargetLocalPosition(&single->transform(), &loose->transform(), TweenSequenceBase::Axis::XY, 0.8f,
                                 nullptr);
  tweentest::ExpectVec(loose->transform().localPosition(), {3, 4, 0});
  auto* empty = engine::CreateObject("Empty");
  // The target still holds (3, 4, 0) from the call above, so the unchanged value shows that an
  // empty container writes nothing.
  seq->SetMidTargetLocalPosition(&empty->transform(), &loose->transform(), TweenSequenceBase::Axis::XY, 0.8f,
                                 nullptr);
  tweentest::ExpectVec(loose->transform().localPosition(), {3, 4, 0});
}

TEST(TweenSequenceBase, MidWaypointRebuildsTheGivenSplineMove) {
  vtest::TestApp app;
  Element flyer("Flyer");
  auto* container = engine::CreateObject("Path");
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 1, 0}, Vector3{10, 0, 0}})
    engine::CreateObject("Point", &container->transform())->transform().SetLocalPosition(p);
  auto* move = flyer.Add<TranslateTween>([&](TranslateTween& t) {
    t.tweenSettings.moveUsingSpline = true;
    t.splineTargets = container;
  });
  auto* seq = flyer.Add<StaggerSequence>([](StaggerSequence& s) { s.items = 0; });
  flyer.Wake();
  // Passing the move makes the call rebuild its targets after shifting child 1: x becomes 0 + 0.3
  // x 10 = 3 and y keeps its 1. Without the rebuild the spline would still pass through (1, 1, 0).
  seq->SetMidTargetLocalPosition(&container->transform(), container->transform().GetChild(1),
                                 TweenSequenceBase::Axis::X, 0.3f, move);
  // The leading control point, then the waypoints: the middle one moved to (3, 1, 0).
  ASSERT_EQ(move->targets.size(), 4u);
  tweentest::ExpectVec(move->targets[2], {3, 1, 0});
}

namespace {

// Member order matters: the app must exist before the elements, and root before a and b, which
// take root.obj as parent. The callbacks capture this, so a scene has to stay where it was built.
struct SequencerScene {
  vtest::TestApp app;
  Element root{"Button"};
  Element a{"Pulse", root.obj}, b{"Sparkle", root.obj};
  engine::GameObject* glow;
  TweenSequencer* sequencer;
  engine::PlayableDirector* director;
  CountingTween *a1, *a2, *b1;
  // Lies outside the curve's range of 2 to 4, so a value that was never written shows.
  float curve = -1;
  int signals = 0;

  SequencerScene() {
    a1 = a.Add<CountingTween>();
    a2 = a.Add<CountingTween>();
    b1 = b.Add<CountingTween>();
    glow = engine::CreateObject("Glow", &root.t());
    director = root.obj->AddComponent<engine::PlayableDirector>();
    auto asset = std::make_shared<engine::TimelineAsset>();
    // The sequencer pointer is still unset here. It is read when the signal fires, which needs the
    // director to play, and that comes after the constructor has filled it.
    asset->AddSignal(0, [this] {
      ++signals;
      sequencer->PlayTweens();
    });
    asset->AddActivation(glow, 0, 0.5).AddCurve([this](float v) { curve = v; }, {{0, 2}, {1, 4}});
    asset->duration = 1;
    director->playableAsset = asset;
    sequencer = root.Add<TweenSequencer>([this](TweenSequencer& s) {
      s.playable = director;
      s.tweeningObjects = {&a.t(), &b.t()};
    });
    a.Wake();
    b.Wake();
    root.Wake();
  }
};

}  // namespace

TEST(TweenSequencer, EachEnablingListsEveryTweenOnceAndATimelineSignalPlaysThem) {
  SequencerScene s;
  // This is a further enabling on top of the constructor's: a list that was appended to would hold
  // more than 3 entries.
  s.root.obj->SetActive(false);
  s.root.obj->SetActive(true);
  ASSERT_EQ(s.sequencer->animationTweens.size(), 3u);
  EXPECT_EQ(s.sequencer->animationTweens[0].get(), s.a1);
  EXPECT_EQ(s.sequencer->animationTweens[1].get(), s.a2);
  EXPECT_EQ(s.sequencer->animationTweens[2].get(), s.b1);

  s.sequencer->StartAnimations();
  EXPECT_EQ(s.signals, 1);
  EXPECT_EQ(s.a1->plays + s.a2->plays + s.b1->plays, 3);
  s.app.RunFor(0.6f);
  EXPECT_FALSE(s.glow->activeSelf());  // the timeline hid it at 0.5 s
  // The curve gives 2 + 0.6 x (4 - 2) = 3.2; the tolerance allows for one frame of 1/60 s, worth
  // about 0.033.
  EXPECT_NEAR(s.curve, 3.2f, 0.05f);
}

TEST(TweenSequencer, StopShowsTimeZeroAndRestartPlaysFromTheBeginning) {
  SequencerScene s;
  // Never played: every tween is still stopped with reset, and time 0 is shown.
  s.glow->SetActive(false);
  s.sequencer->StopAnimations();
  EXPECT_EQ(s.a1->resets + s.a2->resets + s.b1->resets, 3);
  EXPECT_TRUE(s.glow->activeSelf());
  EXPECT_FLOAT_EQ(s.curve, 2);
  EXPECT_FALSE(s.director->isPlaying());

  s.sequencer->StartAnimations();
  s.app.RunFor(0.7f);
  // At 0.7 s the timeline has hidden the glow, so seeing it active again below shows the rewind.
  // Two signals in all, from Start and Restart, mean that showing time 0 on stop raised none.
  s.sequencer->RestartAnimations();
  EXPECT_EQ(s.signals, 2);  // the signal at 0 fired again
  EXPECT_TRUE(s.director->isPlaying());
  EXPECT_TRUE(s.glow->activeSelf());
  // One stop comes from StopAnimations and one from RestartAnimations; starting stops nothing.
  EXPECT_EQ(s.a1->stops, 2);

  tweentest::LogCapture log;
  s.sequencer->PlayDebug();
  EXPECT_TRUE(log.Has(engine::LogType::Warning, "ANIMATION SIGNAL TRIGGERED"));
}
