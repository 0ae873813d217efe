// Frames of the Game scene drawn offscreen by the software renderer at the window's 540 x 960,
// on a full board of four rows of six cards, while the board moves, each beside the same frame
// at rest and measured in one run in turns (as BM_GameSceneConfettiShare): a whole row's
// scoring pop with its smoke and light, the hammer's strike, and the out-of-cards dialog's extra
// cards in flight. The moment is frozen (time scale 0) so every frame does the whole drawing
// without the motion running out.
// Targets: the motion adds at most 50 %, and the frame stays under a quarter of a 60 fps
// frame (4.2 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "board/rows/GameRow.h"
#include "board/rows/LetterBox.h"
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
#include "level/dialogs/DialogBox.h"
#include "level/dialogs/OutOfCardsDialogV2.h"
#include "level/game/GameManager.h"
#include "level/game/GameScene.h"
#include "level/game/LevelServices.h"
#include "level/powerups/HammerSequence.h"
#include "level/presentation/OutOfCardsSequence.h"
#include "platform/assets/Assets.h"
#include "platform/settings/SettingsStore.h"

namespace {

constexpr float kFrame = 1.f / 60;

std::string FullBoard() {
  const char* rows[4] = {"STREAM", "PLANET", "GARDEN", "CASTLE"};
  std::string json = R"({"levelNumber":60,"levelId":961,"winCondition_wordCount":99,
    "deckOverride":["A","B","C","D","E","F","G","H","I","J"],"rowDefinition":[)";
  for (int r = 0; r < 4; ++r) {
    json += std::string(r ? "," : "") + R"({"spaceCount":6,"startsAsValidWord":true,"startingCards":[)";
    for (int i = 0; i < 6; ++i) json += std::string(i ? "," : "") + R"({"letter":")" + rows[r][i] + R"("})";
    json += "]}";
  }
  return json + "]}";
}

// What a case starts on the dealt board, and the objects whose showing is the motion's cost:
// the case's frames are measured with them shown and hidden, in turns.
using Start = std::function<std::vector<engine::GameObject*>(engine::Engine&, game::GameManager&)>;

void MotionShare(benchmark::State& state, const Start& start) {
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
    platform::Prefs::SetInt("CurrentLevel", 19);
    platform::Prefs::SetString("INSTALL_DATE", "20260101");
    platform::Prefs::SetString("Items", "105=99");
    engine::Random::SeedAll(7);
    engine::Screen::width = 540;
    engine::Screen::height = 960;
    game::GameScene::UseDictionary(dictionary);
    game::GameScene::Register();
    game::LevelServices::downloadedLevelData = FullBoard();
    game::GameManager::testLevelPromptShown = true;
    engine::SceneManager::LoadSceneAsync("Game");
    for (int i = 0;
         i < 1200 && !(game::GameManager::instance && game::GameManager::instance->GetActiveCard()); ++i)
      engine.Step(kFrame);
    for (int i = 0; i < 120; ++i) engine.Step(kFrame);
    game::GameManager* gm = game::GameManager::instance.get();
    if (!gm || !gm->GetActiveCard() || gm->GetGameRows().size() != 4) {
      state.SkipWithError("the level did not start");
      return;
    }
    const std::vector<engine::GameObject*> motion = start(engine, *gm);
    engine::Time::timeScale = 0;
    engine::OffscreenTarget shot(540, 960);
    engine::Renderer::SetBackend(shot.backend());
    using Clock = std::chrono::steady_clock;
    constexpr int kTurn = 40;
    Clock::duration with{}, without{};
    int64_t frames = 0;
    for (auto _ : state) {
      for (bool on : {true, false}) {
        for (engine::GameObject* o : motion) o->SetActive(on);
        engine.Step(kFrame);  // the canvas takes the change in
        const auto begin = Clock::now();
        for (int i = 0; i < kTurn; ++i) engine.Step(kFrame);
        (on ? with : without) += Clock::now() - begin;
      }
      frames += kTurn;
    }
    for (engine::GameObject* o : motion) o->SetActive(true);
    engine::Renderer::SetBackend(nullptr);
    engine::Time::timeScale = 1;
    if (frames > 0) {
      auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / frames;
      };
      state.counters["with_ms"] = ms(with);
      state.counters["without_ms"] = ms(without);
      state.counters["added_pct"] = 100.0 * (ms(with) / ms(without) - 1.0);
    }
  }
  game::LevelServices::downloadedLevelData.clear();
  platform::Prefs::SetStore(nullptr);
}

// The top row's six cards popping, their smoke and light a tenth of a second in.
void BM_GameSceneScoringPopShare(benchmark::State& state) {
  MotionShare(state, [&](engine::Engine& engine, game::GameManager& gm) {
    std::vector<engine::GameObject*> effects;
    game::GameRow* row = gm.GetGameRows()[0].get();
    for (int i = 0; i < row->GetBoxCount(); ++i) {
      game::LetterBox* box = row->GetLetterBox(i);
      box->AnimateCardPopup(i + 1 == row->GetBoxCount());
      effects.push_back(box->poof->gameObject());
      effects.push_back(box->lightPulse->gameObject());
    }
    for (int i = 0; i < 26; ++i) engine.Step(kFrame);
    int particles = 0;
    for (engine::GameObject* o : effects)
      particles += o->GetComponent<engine::ParticleSystem>()->particleCount();
    state.counters["particles"] = particles;
    return effects;
  });
}

// The hammer coming down on the bottom row's first card.
void BM_GameSceneHammerStrikeShare(benchmark::State& state) {
  MotionShare(state, [&](engine::Engine& engine, game::GameManager& gm) -> std::vector<engine::GameObject*> {
    gm.HammerPowerupNew(gm.GetGameRows()[3]->GetLetterBox(0));
    const game::HammerSequence* hammer = gm.GetAnimatedHammer();
    for (int i = 0; i < 600 && hammer && hammer->IsRunning() &&
                    (hammer->PhaseLog().empty() || hammer->PhaseLog().back() != "HS - AnimateHammerImpact");
         ++i)
      engine.Step(kFrame);
    if (!hammer || !hammer->IsRunning()) {
      state.SkipWithError("the hammer did not strike");
      return {};
    }
    return {hammer->hammerGO.get()};
  });
}

// The out-of-cards dialog open, its extra cards in flight to the pile with their sparkles and
// trail, against the same dialog with the flight hidden.
void BM_GameSceneOutOfCardsShare(benchmark::State& state) {
  MotionShare(state, [&](engine::Engine& engine, game::GameManager& gm) -> std::vector<engine::GameObject*> {
    game::DialogBox* box = gm.outOfCardsDialogBox.get();
    game::OutOfCardsDialogV2* dialog = gm.outOfCardsDialog.get();
    game::OutOfCardsSequence* sequence = dialog ? dialog->outOfCardsSequence.get() : nullptr;
    if (!box || !sequence) {
      state.SkipWithError("no out-of-cards dialog");
      return {};
    }
    box->DisplayDialog();
    for (int i = 0; i < 60; ++i) engine.Step(kFrame);
    sequence->Play(0, 5);
    for (int i = 0; i < 24; ++i) engine.Step(kFrame);
    std::vector<engine::GameObject*> motion;
    if (engine::GameObject* card = sequence->cardsToAddGO.get()) motion.push_back(card);
    int particles = 0;
    for (engine::ParticleSystem* p :
         {sequence->cardsToAddBurstParticles.get(), sequence->cardsToAddTrailParticles.get()})
      if (p) {
        motion.push_back(p->gameObject());
        particles += p->particleCount();
      }
    state.counters["particles"] = particles;
    return motion;
  });
}

}  // namespace

BENCHMARK(BM_GameSceneOutOfCardsShare)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_GameSceneScoringPopShare)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_GameSceneHammerStrikeShare)->Unit(benchmark::kMillisecond)->MinTime(2);
