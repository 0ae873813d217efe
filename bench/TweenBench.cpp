// A frame of 1,000 running position tweens against a plain loop that computes the same eased
// positions and writes them.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tweening/Tweens.h"

namespace {
using namespace engine;

constexpr int kTweens = 1000;
constexpr float kDuration = 1.f;
constexpr float kDt = 1.f / 60;

Vector3 EndOf(int i) { return {static_cast<float>(i % 40) * 25, 300 + static_cast<float>(i / 40) * 10, 0}; }

// Every tween moves back and forth without end, eased, as the attention loops do.
void BM_TweenPositionFrame(benchmark::State& state) {
  Debug::SetEcho(false);
  Engine engine;
  for (int i = 0; i < kTweens; ++i)
    Tweens::MoveLocal(CreateObject("T"), EndOf(i), kDuration)
        .SetEase(Ease::OutSine)
        .SetLoopCount(-1)
        .SetLoopMode(Ease::LoopPingPong);
  engine.Step(kDt);
  for (auto _ : state) engine.Step(kDt);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenPositionFrame);

// Baseline: the same objects, the same ease and the same writes in a plain loop.
void BM_TweenPositionPlainLoopBaseline(benchmark::State& state) {
  Debug::SetEcho(false);
  Engine engine;
  struct Mover {
    Transform* tf;
    Vector3 from, to;
    double time = 0;
    bool back = false;
  };
  std::vector<Mover> movers;
  for (int i = 0; i < kTweens; ++i) {
    auto* go = CreateObject("T");
    movers.push_back({&go->transform(), go->transform().localPosition(), EndOf(i)});
  }
  for (auto _ : state) {
    for (Mover& m : movers) {
      m.time += kDt;
      if (m.time >= kDuration) {
        m.time -= kDuration;
        m.back = !m.back;
      }
      float r = static_cast<float>(m.time / kDuration);
      float k = EaseValue(Ease::OutSine, m.back ? 1 - r : r);
      m.tf->SetLocalPosition(m.from + (m.to - m.from) * k);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenPositionPlainLoopBaseline);

}  // namespace
