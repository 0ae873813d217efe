// Cancelling everything on one object, and cancelling from inside an end step: the two ways the
// attention loops stop themselves.
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/tweening/TweenFixtures.h"

namespace {
using engine::GameObject;
using engine::TweenHandle;
using engine::Tweens;
using engine::TweenSequence;
using tweentest::TweenTest;

class TweenCancelTest : public TweenTest {};

TEST_F(TweenCancelTest, CancelAllStopsEverythingBoundToTheObjectAndNothingElse) {
  GameObject* button = engine::CreateObject("Button");
  GameObject* other = engine::CreateObject("Other");
  auto* group = button->AddComponent<tweentest::FakeGroup>();
  int completions = 0;
  auto done = [&] { ++completions; };
  Tweens::MoveLocalX(button, 10, 1).SetOnComplete(done);
  Tweens::Scale(button, {2, 2, 1}, 1).SetOnComplete(done);
  Tweens::Alpha(group, 0, 1).SetOnComplete(done);
  Tweens::DelayedCall(button, 0.5f, done);
  // A sequence owned by the button takes its step on the other object with it.
  TweenSequence seq = Tweens::Sequence(button);
  seq.Append(Tweens::MoveLocalY(other, 5, 1).SetOnComplete(done)).AppendCallback(done);
  TweenHandle untouched = Tweens::MoveLocalX(other, 4, 1);
  Frames(15);
  const engine::Vector3 pos = button->transform().localPosition();
  const float alpha = group->alpha;

  Tweens::CancelAll(button);
  EXPECT_EQ(Tweens::Count(), 1);
  EXPECT_TRUE(untouched.IsRunning());
  Frames(90);
  EXPECT_EQ(completions, 0);
  tweentest::ExpectVec(button->transform().localPosition(), pos, 1e-6f);
  EXPECT_FLOAT_EQ(group->alpha, alpha);
  EXPECT_FLOAT_EQ(other->transform().localPosition().x, 4);
  EXPECT_LT(other->transform().localPosition().y, 5);
  Tweens::CancelAll(nullptr);  // harmless
}

TEST_F(TweenCancelTest, ATweenCancelledInItsOwnCompletionLeavesItsSuccessorRunning) {
  GameObject* go = engine::CreateObject("Box");
  TweenHandle first, second;
  first = Tweens::MoveLocalX(go, 1, 0.1f).SetOnComplete([&] {
    second = Tweens::MoveLocalX(go, 2, 0.1f);
    first.Cancel();  // its own end step: the id is spent, the new tween keeps going
    Tweens::Cancel(first.id());
  });
  Frames(7);
  ASSERT_TRUE(second.IsRunning());
  Frames(7);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 2);
}

TEST_F(TweenCancelTest, ASequenceCancelledInItsCompletionStepRunsNothingAfterIt) {
  GameObject* go = engine::CreateObject("Box");
  bool lateStarted = false;
  TweenSequence seq = Tweens::Sequence(go);
  seq.AppendInterval(0.2f).AppendCallback([&] { seq.Cancel(); });
  // Inserted after the completion step, at 0.7 s: the cancel must take it too.
  seq.AppendInterval(0.5f).Insert(Tweens::MoveLocalX(go, 3, 0.1f).SetOnStart([&] { lateStarted = true; }));
  Frames(13);
  EXPECT_FALSE(seq.IsRunning());
  Frames(60);
  EXPECT_FALSE(lateStarted);
  EXPECT_EQ(go->transform().localPosition().x, 0);
  EXPECT_EQ(Tweens::Count(), 0);
}

// The shape of every attention loop: the completion step cancels its own sequence, with the
// endless tweens it holds, and builds the next cycle. The count of live tweens stays flat.
TEST_F(TweenCancelTest, ACycleThatReplacesItselfFromItsEndStepKeepsTheCountFlat) {
  GameObject* go = engine::CreateObject("Pulse");
  struct Loop {
    GameObject* go;
    TweenSequence seq;
    int cycles = 0;
    void Build() {
      seq.Cancel();
      ++cycles;
      seq = Tweens::Sequence(go);
      seq.Insert(Tweens::Scale(go, {1.2f, 1.2f, 1}, 0.2f).SetRepeatCount(-1));
      seq.AppendInterval(0.3f).AppendCallback([this] { Build(); });
    }
  } loop{go, {}};
  loop.Build();
  std::vector<int> counts;
  for (int i = 0; i < 20; ++i) {
    Frames(60);
    counts.push_back(Tweens::Count());
  }
  EXPECT_GE(loop.cycles, 30);
  for (int c : counts) EXPECT_LE(c, 3);
}

}  // namespace
