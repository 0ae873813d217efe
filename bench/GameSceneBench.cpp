// One frame of the Game scene drawn offscreen by the software renderer at the window's
// 540 x 960, level 4 in play: with the win's confetti in the air, and the same frame with
// the particles off. Targets: the confetti adds at most 50 %, and the frame stays under a
// quarter of a 60 fps frame (4.2 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "board/Dictionary.h"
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
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "platform/assets/Assets.h"
#include "platform/settings/SettingsStore.h"

namespace {

// Level 4 dealt and waiting for the player; with confetti, the win's burst a third of a second in.
void GameFrame(benchmark::State& state, bool confetti) {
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
    // Frozen in the air: every frame does the whole work (the particle meshes are rebuilt)
    // without the burst running out while it is measured.
    engine::Time::timeScale = 0;
    engine::OffscreenTarget shot(540, 960);
    engine::Renderer::SetBackend(shot.backend());
    for (auto _ : state) engine.Step(1.f / 60);
    engine::Renderer::SetBackend(nullptr);
    engine::Time::timeScale = 1;
    state.counters["particles"] = particles;
  }
  platform::Prefs::SetStore(nullptr);
}

void BM_GameSceneFrameWithConfetti(benchmark::State& state) { GameFrame(state, true); }
void BM_GameSceneFrameWithoutParticles(benchmark::State& state) { GameFrame(state, false); }

}  // namespace

// Two seconds a case: a sub-millisecond frame is otherwise moved by a burst of other work.
BENCHMARK(BM_GameSceneFrameWithoutParticles)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_GameSceneFrameWithConfetti)->Unit(benchmark::kMillisecond)->MinTime(2);
