// Tweens against objects that go away, ids that go stale and tweens made inside callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/engine/tweening/TweenFixtures.h"

namespace {
using engine::GameObject;
using engine::TweenHandle;
using engine::Tweens;
using tweentest::FakeGraphic;
using tweentest::FakeGroup;
using tweentest::TweenTest;

class TweenLifetimeTest : public TweenTest {};

struct Calls {
  int starts = 0, updates = 0, completes = 0;
  void Watch(TweenHandle h) {
    h.SetOnStart([this] { ++starts; }).SetOnUpdate([this](float) { ++updates; }).SetOnComplete([this] {
      ++completes;
    });
  }
};

TEST_F(TweenLifetimeTest, DestroyingTheTargetKillsItsTweensSilently) {
  struct Case {
    const char* name;
    std::function<void(GameObject* root, GameObject* child)> destroy;
  };
  const Case cases[] = {
      {"destroy at the frame's end", [](GameObject*, GameObject* c) { engine::Destroy(c); }},
      {"destroy now", [](GameObject*, GameObject* c) { engine::DestroyImmediate(c); }},
      {"destroy the parent", [](GameObject* r, GameObject*) { engine::Destroy(r); }},
      {"destroy with a delay", [](GameObject*, GameObject* c) { engine::Destroy(c, 0.1f); }},
  };
  for (const Case& tc : cases) {
    auto* root = engine::CreateObject("Root");
    auto* child = engine::CreateObject("Child", &root->transform());
    child->AddComponent<FakeGroup>();
    child->AddComponent<FakeGraphic>();
    Calls moving, waiting, fading, colouring;
    moving.Watch(Tweens::MoveLocal(child, {50, 0, 0}, 0.5f));
    waiting.Watch(Tweens::Scale(child, {2, 2, 2}, 0.5f).SetDelay(1));
    fading.Watch(Tweens::Alpha(child, 0, 0.5f));
    colouring.Watch(Tweens::ColorTo(child, engine::Color::black(), 0.5f));
    Frames(10);
    tc.destroy(root, child);
    int seen = moving.updates;
    Frames(60);  // under the sanitizers, any touch of the dead object would show
    EXPECT_LE(moving.updates - seen, 6) << tc.name;  // only the delayed destroy lets it run on a little
    for (Calls* c : {&moving, &waiting, &fading, &colouring}) EXPECT_EQ(c->completes, 0) << tc.name;
    EXPECT_EQ(waiting.starts, 0) << tc.name;
    EXPECT_EQ(Tweens::Count(), 0) << tc.name;
  }
}

TEST_F(TweenLifetimeTest, DestroyingTheTargetInsideItsOwnCallbackStopsAtOnce) {
  auto* go = engine::CreateObject("Popper");
  int updates = 0;
  bool completed = false;
  Tweens::MoveLocalX(go, 10, 0.1f)
      .SetOnUpdate([&](float) {
        if (++updates == 6) engine::DestroyImmediate(go);  // on the last frame, before the completion
      })
      .SetOnComplete([&] { completed = true; });
  Frames(20);
  EXPECT_EQ(updates, 6);
  EXPECT_FALSE(completed);
}

TEST_F(TweenLifetimeTest, DestroyingOnlyTheAlphaComponentStopsItsFade) {
  auto* go = engine::CreateObject("Panel");
  auto* group = go->AddComponent<FakeGroup>();
  Calls fade, move;
  fade.Watch(Tweens::Alpha(go, 0, 0.5f));
  move.Watch(Tweens::MoveLocalX(go, 10, 0.5f));
  Frames(10);
  engine::DestroyImmediate(group);
  Frames(30);
  EXPECT_EQ(fade.completes, 0);
  EXPECT_EQ(move.completes, 1);
}

// A target that is no component (a plain object the game owns): deleting it mid-fade ends the
// tween quietly, and nothing writes to the freed memory (the sanitizer build would say so).
struct PlainFade final : engine::IAlphaTarget, engine::IColorTarget {
  float alpha = 1;
  engine::Color color = engine::Color::white();
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
  engine::Color GetColor() const override { return color; }
  void SetColor(engine::Color c) override { color = c; }
};

TEST_F(TweenLifetimeTest, DeletingAPlainTargetMidTweenEndsItSilently) {
  for (const bool colour : {false, true}) {
    auto target = std::make_unique<PlainFade>();
    Calls calls;
    TweenHandle h = colour ? Tweens::ColorTo(static_cast<engine::IColorTarget*>(target.get()),
                                             engine::Color::black(), 0.5f)
                           : Tweens::Alpha(static_cast<engine::IAlphaTarget*>(target.get()), 0.f, 0.5f);
    calls.Watch(h);
    Frames(10);
    ASSERT_EQ(calls.starts, 1) << colour;
    EXPECT_LT(colour ? target->color.r : target->alpha, 1.f) << colour;
    const int updates = calls.updates;
    target.reset();
    Frames(40);
    EXPECT_EQ(calls.updates, updates) << colour;
    EXPECT_EQ(calls.completes, 0) << colour;
    EXPECT_FALSE(h.IsRunning()) << colour;
    EXPECT_EQ(app.CountLogs(engine::LogType::Error), 0) << colour;
  }
}

TEST_F(TweenLifetimeTest, AnObjectMadeWhileItsSceneUnloadsTakesItsTweensAlong) {
  // Made in OnDestroy while its scene unloads, the object lands in the dying scene and goes with it.
  struct Spawner : engine::Behaviour {
    int* updates = nullptr;
    void OnDestroy() override {
      Tweens::MoveLocalX(engine::CreateObject("Orphan"), 10, 1).SetOnUpdate([u = updates](float) { ++*u; });
    }
  };
  int updates = 0;
  engine::CreateObject("Spawner")->AddComponent<Spawner>()->updates = &updates;
  Frames(1);
  app.engine().UnloadScene(&app.engine().defaultScene());
  Frames(5);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenLifetimeTest, ASequenceDiesWithItsOwner) {
  auto* owner = engine::CreateObject("Owner");
  auto* mover = engine::CreateObject("Mover");
  bool completion = false, stepDone = false;
  auto seq = Tweens::Sequence(owner);
  seq.Append(Tweens::MoveLocalX(mover, 10, 0.5f).SetOnComplete([&] { stepDone = true; }));
  seq.AppendCallback([&] { completion = true; });
  Frames(5);
  engine::Destroy(owner);
  Frames(60);
  EXPECT_FALSE(completion);
  EXPECT_FALSE(stepDone);  // what it held goes with it
  EXPECT_FALSE(seq.IsRunning());
}

// Tweens with nothing but a target keep their resolved transform from frame to frame: an object
// destroyed in the middle of a pass, by a callback that runs ahead of them, still stops its own,
// and the others resolve their targets again and run on to their ends.
TEST_F(TweenLifetimeTest, AnObjectDestroyedMidPassStopsThePlainTweensAfterIt) {
  struct Case {
    const char* name;
    void (*destroy)(GameObject*);
  };
  const Case cases[] = {
      {"destroy now", [](GameObject* g) { engine::DestroyImmediate(g); }},
      {"destroy at the frame's end", [](GameObject* g) { engine::Destroy(g); }},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    auto* doomed = engine::CreateObject("Doomed");
    auto* kept = engine::CreateObject("Kept");
    // Made first, so it runs ahead of the moves in the pass.
    Tweens::DelayedCall(10.f / 60, [doomed, &tc] { tc.destroy(doomed); });
    Tweens::MoveLocal(doomed, {600, 0, 0}, 1);
    Tweens::Scale(doomed, {3, 3, 3}, 1);
    Tweens::MoveLocal(kept, {600, 0, 0}, 1);
    Frames(20);  // under the sanitizers, a write through a kept pointer to the freed one shows
    EXPECT_EQ(Tweens::Count(), 1);
    Frames(40);
    EXPECT_EQ(Tweens::Count(), 0);
    ExpectVec(kept->transform().localPosition(), {600, 0, 0});
    engine::DestroyImmediate(kept);
  }
}

TEST_F(TweenLifetimeTest, AStaleIdCancelsNothing) {
  auto* go = engine::CreateObject("Slot");
  TweenHandle first = Tweens::MoveLocalX(go, 10, 0.1f);
  Frames(6);
  ASSERT_FALSE(first.IsRunning());
  // The only free slot is the one the first tween used.
  TweenHandle second = Tweens::MoveLocalX(go, 20, 0.5f);
  EXPECT_EQ(second.id() & 0xFFFF, first.id() & 0xFFFF);
  EXPECT_NE(second.id(), first.id());
  Tweens::Cancel(first.id());
  first.Cancel();
  first.SetDelay(5).SetOnComplete([] { FAIL() << "a stale handle reached a newer tween"; });
  bool done = false;
  second.SetOnComplete([&] { done = true; });
  Frames(30);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 20);
  // Ids that were never given out, or are nonsense, are ignored too.
  for (int32_t id : {0, -1, 0x7FFF0001, 0x10000}) Tweens::Cancel(id);
}

TEST_F(TweenLifetimeTest, ACancelStopsWhereItStandsWithoutCompleting) {
  auto* go = engine::CreateObject("Mover");
  Calls calls;
  TweenHandle h = Tweens::MoveLocalX(go, 60, 1);
  calls.Watch(h);
  Frames(30);
  Tweens::Cancel(h.id());
  EXPECT_FALSE(h.IsRunning());
  Frames(60);
  EXPECT_NEAR(go->transform().localPosition().x, 30, 1e-3);
  EXPECT_EQ(calls.completes, 0);
  EXPECT_EQ(calls.updates, 30);
  // Cancelled from its own start callback: nothing more happens.
  Calls self;
  TweenHandle s = Tweens::MoveLocalX(go, 0, 1);
  self.Watch(s);
  s.SetOnStart([s, &self] {
    ++self.starts;
    s.Cancel();
  });
  Frames(60);
  EXPECT_EQ(self.starts, 1);
  EXPECT_EQ(self.updates, 0);
  EXPECT_NEAR(go->transform().localPosition().x, 30, 1e-3);
}

TEST_F(TweenLifetimeTest, ATweenMadeInACallbackStartsOnTheNextFrame) {
  std::vector<std::pair<int64_t, float>> second;
  int64_t firstEnded = -1, secondStarted = -1;
  Tweens::Value(nullptr, 0, 1, 0.1f).SetOnComplete([&] {
    firstEnded = Frame();
    Tweens::Value(nullptr, 0, 1, 0.1f).SetOnStart([&] { secondStarted = Frame(); }).SetOnUpdate([&](float v) {
      second.emplace_back(Frame(), v);
    });
  });
  Frames(8);
  EXPECT_EQ(firstEnded, 6);
  EXPECT_EQ(secondStarted, 7);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].first, 7);
  EXPECT_NEAR(second[0].second, 1.f / 6, 1e-5);  // one frame's worth, not two
}

TEST_F(TweenLifetimeTest, ATweenMadeDuringUpdateStartsOnTheNextFrameToo) {
  // Made before the frame's pass, it still waits: a tween's time starts when it is made.
  struct Maker : engine::Behaviour {
    std::vector<float>* values = nullptr;
    void Update() override {
      if (engine::Time::frameCount == 3)
        Tweens::Value(nullptr, 0, 1, 0.1f).SetOnUpdate([v = values](float x) { v->push_back(x); });
    }
  };
  std::vector<float> values;
  engine::CreateObject("Maker")->AddComponent<Maker>()->values = &values;
  Frames(4);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_NEAR(values[0], 1.f / 6, 1e-5);
}

TEST(TweenEngineLifetimeTest, EndingTheEngineWithTweensRunningReleasesThemQuietly) {
  auto token = std::make_shared<int>(7);
  {
    vtest::TestApp inner;
    auto* go = engine::CreateObject("Left");
    Tweens::MoveLocalX(go, 10, 5).SetOnComplete([token] {});
    Tweens::DelayedCall(3, [token] {});
    inner.RunFrames(3);
    EXPECT_EQ(Tweens::Count(), 2);
  }
  EXPECT_EQ(token.use_count(), 1);
  vtest::TestApp fresh;
  EXPECT_EQ(Tweens::Count(), 0);
  bool ran = false;
  Tweens::DelayedCall(0, [&] { ran = true; });
  fresh.RunFrames(1);
  EXPECT_TRUE(ran);
}

}  // namespace
