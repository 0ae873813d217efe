// The attention loops' schedules, built from the layer's calls as the button and suitcase loops
// and the tutorial pointer build them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "tests/engine/tweening/TweenFixtures.h"

namespace {
using engine::Ease;
using engine::GameObject;
using engine::TweenHandle;
using engine::Tweens;
using engine::TweenSequence;
using engine::Vector3;
using tweentest::ExpectVec;
using tweentest::TweenTest;

class TweenSequenceTest : public TweenTest {};

// Reward button: after SequenceDelay a cycle inserts the pulse and the sweep, appends LoopDelay and
// a completion step that plays again.
struct RewardButton {
  GameObject* pulse;
  GameObject* shine;
  float sequenceDelay = 0.5f, loopDelay = 1.5f, pulseDuration = 0.2f, polishDuration = 0.5f;
  std::vector<int64_t> builds, pulseStarts, polishStarts, completions;
  int32_t sequenceId = 0;

  void Play() {
    Tweens::DelayedCall(sequenceDelay, [this] { Cycle(); });
  }
  void Cycle() {
    builds.push_back(engine::Time::frameCount);
    TweenSequence seq = Tweens::Sequence(pulse);
    sequenceId = seq.id();
    TweenHandle p = Tweens::Scale(pulse, {1.2f, 1.2f, 0}, pulseDuration)
                        .SetLoopMode(Ease::LoopClamp)
                        .SetRepeatCount(-1)
                        .SetOnStart([this] { pulseStarts.push_back(engine::Time::frameCount); });
    seq.Insert(p);
    TweenHandle s = Tweens::MoveLocalX(shine, 10, polishDuration)
                        .SetLoopMode(Ease::LoopClamp)
                        .SetLoopCount(-1)
                        .SetDelay(3)  // the sequence's time replaces it
                        .SetOnStart([this] { polishStarts.push_back(engine::Time::frameCount); });
    seq.Insert(s);
    seq.AppendInterval(loopDelay);
    seq.AppendCallback([this] {
      completions.push_back(engine::Time::frameCount);
      Play();
    });
  }
};

TEST_F(TweenSequenceTest, RewardButtonPulseThenSweepThenTheNextCycle) {
  RewardButton button{engine::CreateObject("Pulse"), engine::CreateObject("Shine")};
  button.Play();
  Frames(300);
  // Built at 0.5 s; pulse at once, sweep at the pulse's length, completion at LoopDelay + the sweep's
  // length, the next cycle SequenceDelay later.
  ASSERT_GE(button.builds.size(), 2u);
  EXPECT_EQ(button.builds[0], 30);
  EXPECT_EQ(button.pulseStarts[0], 31);
  EXPECT_EQ(button.polishStarts[0], 30 + 12);
  EXPECT_EQ(button.completions[0], 30 + 120);
  EXPECT_EQ(button.builds[1], 30 + 120 + 30);
  EXPECT_EQ(button.polishStarts[1], 180 + 12);
  EXPECT_EQ(button.completions[1], 180 + 120);
}

TEST_F(TweenSequenceTest, SuitcaseShakeAtOnceAndCompletionAfterGapAndShake) {
  auto* suitcase = engine::CreateObject("Suitcase");
  int64_t built = -1, completed = -1;
  std::vector<float> angles;
  TweenSequence seq;
  Tweens::DelayedCall(0.25f, [&] {
    built = Frame();
    seq = Tweens::Sequence(suitcase);
    TweenHandle shake =
        Tweens::RotateAroundZ(suitcase, 20, 0.4f).SetEase(Ease::Shake).SetLoopCount(-1).SetDelay(0.5f);
    shake.SetOnUpdate([&](float a) { angles.push_back(a); });
    seq.Insert(shake).AppendInterval(1.0f).AppendCallback([&] { completed = Frame(); });
  });
  Frames(15 + 6);
  EXPECT_EQ(built, 15);
  // A quarter of the first pass (0.1 s) after the build: the first peak.
  EXPECT_NEAR(suitcase->transform().localEulerZ(), 20, 1e-3);
  Frames(12);
  EXPECT_NEAR(suitcase->transform().localEulerZ(), -20, 1e-3);
  Frames(120);
  EXPECT_EQ(completed, 15 + 84);  // loopDelay 1 s + the shake's 0.4 s
  // The endless shake runs on; cancelling the sequence takes it too.
  EXPECT_TRUE(seq.IsRunning());
  size_t seen = angles.size();
  seq.Cancel();
  Frames(10);
  EXPECT_EQ(angles.size(), seen);
  EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenSequenceTest, DoubleBounceHopsAtZeroAndAfterTheGap) {
  auto* go = engine::CreateObject("Bounce");
  // Each upward move starts its downward move when it ends.
  auto up = [go] {
    return Tweens::MoveLocalY(go, 10, 0.2f).SetDelay(0.3f).SetOnComplete([go] {
      Tweens::MoveLocalY(go, 0, 0.2f);
    });
  };
  TweenSequence seq = Tweens::Sequence(go);
  seq.Append(up()).AppendInterval(0.5f).Append(up());
  std::vector<float> y;
  for (int f = 1; f <= 72; ++f) {
    Frames(1);
    y.push_back(go->transform().localPosition().y);
  }
  // Up 0 to 0.2 s, down to 0.4 s, rest, up again 0.7 to 0.9 s, down to 1.1 s.
  const std::pair<int, float> expected[] = {{6, 5},  {12, 10}, {18, 5}, {24, 0}, {30, 0}, {42, 0},
                                            {48, 5}, {54, 10}, {60, 5}, {66, 0}, {72, 0}};
  for (auto [frame, value] : expected)
    EXPECT_NEAR(y[static_cast<size_t>(frame - 1)], value, 1e-3) << "frame " << frame;
}

TEST_F(TweenSequenceTest, MovingPointerGlidesFromPointToPointThenHovers) {
  auto* pointer = engine::CreateObject("Pointer");
  const Vector3 p0{0, 0, 0}, p1{0.6f, 0, 0}, p2{0.6f, 1.2f, 0};
  const float speed = 3;
  pointer->transform().SetPosition(p0);
  int64_t hover = -1;
  std::vector<int64_t> starts;
  TweenSequence seq = Tweens::Sequence(pointer);
  Vector3 prev = p0;
  for (Vector3 p : {p1, p2}) {
    float time = Vector3::Distance(prev, p) / speed;
    seq.Append(
        Tweens::Move(pointer, p, time).SetEase(Ease::OutSine).SetOnStart([&] { starts.push_back(Frame()); }));
    prev = p;
  }
  seq.AppendCallback([&] { hover = Frame(); });
  Frames(6);
  ExpectVec(pointer->transform().position(), p0 + (p1 - p0) * std::sin(0.25f * engine::Mathf::PI), 1e-4f);
  Frames(6);
  ExpectVec(pointer->transform().position(), p1, 1e-5f);
  Frames(24);
  ExpectVec(pointer->transform().position(), p2, 1e-5f);
  EXPECT_EQ(starts, (std::vector<int64_t>{1, 12}));
  EXPECT_EQ(hover, 36);
  Frames(1);
  EXPECT_FALSE(seq.IsRunning());  // everything it held has ended
}

TEST_F(TweenSequenceTest, AppendAfterInsertAndGapsFollowTheRunningTime) {
  // insert a (0.2 s) at 0; append b (0.3 s): the time moves to 0.2, b starts there; a gap of 0.1
  // moves it to 0.3; insert c (0.1 s) at 0.3 + b's 0.3 = 0.6, the time staying at 0.3; the
  // completion moves it on by c's 0.1 and runs at 0.4, before c has even begun.
  std::vector<std::pair<char, int64_t>> log;
  auto step = [&](char name, float time) {
    return Tweens::Value(nullptr, 0, 1, time).SetOnStart([&log, name] { log.emplace_back(name, Frame()); });
  };
  TweenSequence seq = Tweens::Sequence();
  seq.Insert(step('a', 0.2f)).Append(step('b', 0.3f)).AppendInterval(0.1f).Insert(step('c', 0.1f));
  seq.AppendCallback([&] { log.emplace_back('!', Frame()); });
  Frames(60);
  using L = std::vector<std::pair<char, int64_t>>;
  EXPECT_EQ(log, (L{{'a', 1}, {'b', 12}, {'!', 24}, {'c', 36}}));
}

TEST_F(TweenSequenceTest, CancellingASequenceCancelsItsStepsAndItsCompletion) {
  auto* go = engine::CreateObject("Box");
  bool stepDone = false, completed = false;
  TweenSequence seq = Tweens::Sequence(go);
  seq.Append(Tweens::MoveLocalX(go, 10, 0.5f).SetOnComplete([&] { stepDone = true; }));
  seq.AppendCallback([&] { completed = true; });
  Frames(15);
  float x = go->transform().localPosition().x;
  Tweens::Cancel(seq.id());
  Frames(60);
  EXPECT_FALSE(stepDone);
  EXPECT_FALSE(completed);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, x);
  EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenSequenceTest, StepsThatAreNotRunningAreSkippedWithAWarning) {
  TweenSequence seq = Tweens::Sequence();
  TweenHandle stale = Tweens::Value(nullptr, 0, 1, 0.1f);
  stale.Cancel();
  int64_t at = -1;
  seq.Append(stale).Append(TweenHandle()).AppendCallback([&] { at = Frame(); });
  Frames(5);
  EXPECT_EQ(at, 1);
  EXPECT_TRUE(app.HasLog("not a running tween"));
  // A gap of nonsense counts as none.
  TweenSequence gap = Tweens::Sequence();
  gap.AppendInterval(-2).AppendCallback([&] { at = Frame(); });
  Frames(1);
  EXPECT_EQ(at, 6);
}

}  // namespace
