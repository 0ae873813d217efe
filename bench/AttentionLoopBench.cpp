// A home screen's attention loops (ten reward buttons with a pulse, a shine sweep and two
// sparkles each, and ten shaking suitcases: 20 looping sequences) against a plain loop that
// computes the same eased values and writes them, on the same screen and the same engine frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tweening/Ease.h"
#include "tween/components/PolishTween.h"
#include "tween/components/PulseTween.h"
#include "tween/components/ShakeTween.h"
#include "tween/components/SparkleTween.h"
#include "tween/sequences/RewardButtonSequence.h"
#include "tween/sequences/SuitcaseShakeSequence.h"

namespace {
using namespace engine;

constexpr int kButtons = 10, kSuitcases = 10;
constexpr float kDt = 1.f / 60;

struct Screen {
  std::vector<GameObject*> buttons, shines, sparkles, suitcases;
  std::shared_ptr<game::PulseTweenSettings> pulse = std::make_shared<game::PulseTweenSettings>();
  std::shared_ptr<game::PolishTweenSettings> polish = std::make_shared<game::PolishTweenSettings>();
  std::shared_ptr<game::SparkleTweenSettings> sparkle = std::make_shared<game::SparkleTweenSettings>();
  std::shared_ptr<game::ShakeTweenSettings> shake = std::make_shared<game::ShakeTweenSettings>();

  // The objects and the components the scene wires; play starts the loops.
  explicit Screen(bool play) {
    sparkle->ScaleDuration = 0.3f;
    polish->TranslateX = 120;
    for (int i = 0; i < kButtons; ++i) {
      GameObject* button = CreateObject("RewardButton");
      GameObject* shine = CreateObject("Shine", &button->transform());
      GameObject* a = CreateObject("SparkleA", &button->transform());
      GameObject* b = CreateObject("SparkleB", &button->transform());
      buttons.push_back(button);
      shines.push_back(shine);
      sparkles.push_back(a);
      sparkles.push_back(b);
      auto* p = Add<game::PulseTween>(button, [&](auto& t) { t.pulseTweenSettings = pulse; });
      auto* s = Add<game::PolishTween>(shine, [&](auto& t) { t.polishTweenSettings = polish; });
      auto* sa = Add<game::SparkleTween>(a, [&](auto& t) { t.sparkleTweenSettings = sparkle; });
      auto* sb = Add<game::SparkleTween>(b, [&](auto& t) { t.sparkleTweenSettings = sparkle; });
      auto* loop = button->AddComponent<game::RewardButtonSequence>();
      loop->pulseTween = p;
      loop->polishTween = s;
      loop->sparkleTweens = {sa, sb};
      if (play) loop->Play();
    }
    for (int i = 0; i < kSuitcases; ++i) {
      GameObject* suitcase = CreateObject("Suitcase");
      suitcases.push_back(suitcase);
      auto* s = Add<game::ShakeTween>(suitcase, [&](auto& t) { t.shakeTweenSettings = shake; });
      auto* loop = suitcase->AddComponent<game::SuitcaseShakeSequence>();
      loop->shakeTween = s;
      loop->sequenceDelay = 0.5f;
      loop->loopDelay = 2;
      if (play) loop->Play();
    }
  }
  template <class T, class F>
  static T* Add(GameObject* go, F configure) {
    go->SetActive(false);
    T* t = go->AddComponent<T>();
    t->go = go;
    configure(*t);
    go->SetActive(true);
    return t;
  }
};

void BM_AttentionLoopsFrame(benchmark::State& state) {
  Debug::SetEcho(false);
  Engine engine;
  Screen screen(true);
  // Past the first cycles, so every loop is mid-animation.
  for (int i = 0; i < 300; ++i) engine.Step(kDt);
  for (auto _ : state) engine.Step(kDt);
  state.SetItemsProcessed(state.iterations() * (kButtons + kSuitcases));
}
BENCHMARK(BM_AttentionLoopsFrame);

// Baseline: the same screen with its loops idle, and the same values written by hand on the
// same 2.5 s cycle the loops run.
void BM_AttentionLoopsPlainLoopBaseline(benchmark::State& state) {
  Debug::SetEcho(false);
  Engine engine;
  Screen screen(false);
  const game::PulseTweenSettings& pulse = *screen.pulse;
  const game::PolishTweenSettings& polish = *screen.polish;
  const game::SparkleTweenSettings& sparkle = *screen.sparkle;
  const game::ShakeTweenSettings& shake = *screen.shake;
  double time = 0;
  for (int i = 0; i < 300; ++i) engine.Step(kDt);
  auto fraction = [](double t, float length) { return static_cast<float>(std::fmod(t, length) / length); };
  for (auto _ : state) {
    time += kDt;
    const double cycle = std::fmod(time, 2.5);
    // Each animated property computes its own eased value, as each tween does.
    for (GameObject* b : screen.buttons) {
      const float s =
          1 + (pulse.PulseScaleX - 1) * EaseValue(pulse.LTTPulse, fraction(cycle, pulse.PulseDuration));
      b->transform().SetLocalScale({s, s, 1});
    }
    for (GameObject* s : screen.shines) {
      const float k =
          cycle < pulse.PulseDuration
              ? 0.f
              : EaseValue(polish.LTTTranslate, fraction(cycle - pulse.PulseDuration, polish.PolishDuration));
      Vector3 p = s->transform().localPosition();
      p.x = polish.TranslateX * k;
      s->transform().SetLocalPosition(p);
    }
    for (GameObject* s : screen.sparkles) {
      s->transform().SetLocalEulerZ(sparkle.RotateZ *
                                    EaseValue(sparkle.LTTypeRotate, fraction(cycle, sparkle.RotateDuration)));
      const float g =
          sparkle.MaxScaleX * EaseValue(sparkle.LTTypeScale, fraction(cycle, sparkle.ScaleDuration));
      s->transform().SetLocalScale({g, g, 1});
    }
    for (GameObject* s : screen.suitcases)
      s->transform().SetLocalEulerZ(shake.ShakeZRotation *
                                    EaseValue(shake.LTTShake, fraction(cycle, shake.ShakeDuration)));
    benchmark::ClobberMemory();
    engine.Step(kDt);
  }
  state.SetItemsProcessed(state.iterations() * (kButtons + kSuitcases));
}
BENCHMARK(BM_AttentionLoopsPlainLoopBaseline);

}  // namespace
