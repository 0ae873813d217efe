// One frame of the Game scene drawn offscreen by the software renderer at the window's
// 540 x 960, level 4 in play: with the win's confetti in the air, and the same frame with
// the particles off. Targets: the confetti adds at most 50 %, and the frame stays under a
// quarter of a 60 fps frame (4.2 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

#include "board/words/Dictionary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/Screen.h"
#include "level/game/GameManager.h"
#include "level/game/GameScene.h"
#include "platform/assets/Assets.h"
#include "platform/settings/SettingsStore.h"

namespace {

// Level 4 dealt and waiting for the player, the win's confetti burst a third of a second in
// and frozen in the air: every frame then does the whole work (the particle meshes are
// rebuilt) without the burst running out while it is measured. `measure` gets the engine and
// the confetti; without `confetti` the burst is never started.
void WithGameFrame(benchmark::State& state, bool confetti,
                   const std::function<void(engine::Engine&, engine::GameObject&)>& measure) {
  engine::Debug::SetEcho(false);
  platform::Assets::Init(VORNA_ASSETS_DIR);
  static const auto dictionary = [] {
    auto d = std::make_shared<game::Dictionary>();
    d->LoadAll([](const std::string& stem) { return game::Dictionary::ReadShippedList(stem); });
    return d;
  }();
  {
    // Making an engine resets the statics (the store, the seeds, the screen): set them after.
    engine::Engine engine;
    platform::Prefs::SetStore(std::make_shared<platform::MemorySettingsStore>());
    platform::Prefs::SetInt("CurrentLevel", 4);
    engine::Random::SeedAll(7);
    engine::Screen::width = 540;
    engine::Screen::height = 960;
    game::GameScene::UseDictionary(dictionary);
    game::GameScene::Register();
    engine::SceneManager::LoadSceneAsync("Game");
    for (int i = 0; i < 300; ++i) engine.Step(1.f / 60);
    game::GameManager* gm = game::GameManager::instance.get();
    if (!gm || !gm->GetActiveCard()) {
      state.SkipWithError("the level did not start");
      return;
    }
    if (confetti) gm->confetti->SetActive(true);
    for (int i = 0; i < 20; ++i) engine.Step(1.f / 60);
    int particles = 0;
    for (auto* ps : gm->confetti->GetComponentsInChildren<engine::ParticleSystem>(true))
      particles += ps->particleCount();
    engine::Time::timeScale = 0;
    engine::OffscreenTarget shot(540, 960);
    engine::Renderer::SetBackend(shot.backend());
    measure(engine, *gm->confetti);
    engine::Renderer::SetBackend(nullptr);
    engine::Time::timeScale = 1;
    state.counters["particles"] = particles;
  }
  platform::Prefs::SetStore(nullptr);
}

void GameFrame(benchmark::State& state, bool confetti) {
  WithGameFrame(state, confetti, [&](engine::Engine& engine, engine::GameObject&) {
    for (auto _ : state) engine.Step(1.f / 60);
  });
}

// The confetti's share, both frames measured in one engine and one renderer, in turns of
// 40 frames each: the two cases then share the same memory and the same moments of the
// machine's load, which two separate runs do not (each makes its own engine, and the two
// could differ by a third on a busy or unlucky run). The first frame after each switch
// (the canvas takes the confetti in or out) is not counted.
void BM_GameSceneConfettiShare(benchmark::State& state) {
  WithGameFrame(state, true, [&](engine::Engine& engine, engine::GameObject& confetti) {
    using Clock = std::chrono::steady_clock;
    constexpr int kTurn = 40;
    Clock::duration with{}, without{};
    int64_t frames = 0;
    for (auto _ : state) {
      for (bool on : {true, false}) {
        confetti.SetActive(on);
        engine.Step(1.f / 60);
        auto start = Clock::now();
        for (int i = 0; i < kTurn; ++i) engine.Step(1.f / 60);
        (on ? with : without) += Clock::now() - start;
      }
      frames += kTurn;
    }
    confetti.SetActive(true);
    if (frames == 0) return;
    auto ms = [&](Clock::duration d) {
      return std::chrono::duration<double, std::milli>(d).count() / frames;
    };
    state.counters["with_ms"] = ms(with);
    state.counters["without_ms"] = ms(without);
    state.counters["added_pct"] = 100.0 * (ms(with) / ms(without) - 1.0);
  });
}

void BM_GameSceneFrameWithConfetti(benchmark::State& state) { GameFrame(state, true); }
void BM_GameSceneFrameWithoutParticles(benchmark::State& state) { GameFrame(state, false); }

}  // namespace

// Two seconds a case: a sub-millisecond frame is otherwise moved by a burst of other work.
BENCHMARK(BM_GameSceneFrameWithoutParticles)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_GameSceneFrameWithConfetti)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_GameSceneConfettiShare)->Unit(benchmark::kMillisecond)->MinTime(2);
