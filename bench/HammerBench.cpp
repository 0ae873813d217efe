// A frame of the Game scene while the hammer sequence plays on a full board of four rows
// of six cards, against a frame of the same board at rest, in one run (headless: the
// frame's own work, without drawing). Target: the sequence frame stays under 2 % of a
// 60 fps frame (0.33 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "board/rows/GameRow.h"
#include "board/rows/LetterBox.h"
#include "board/turn/ScoreManager.h"
#include "board/words/Dictionary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "level/game/GameManager.h"
#include "level/game/GameScene.h"
#include "level/game/LevelServices.h"
#include "level/powerups/HammerSequence.h"
#include "platform/assets/Assets.h"
#include "platform/settings/SettingsStore.h"

namespace {

constexpr float kFrame = 1.f / 60;

// Four rows of six cards; the fourth row's first box is the one the hammer strikes.
std::string FullBoard() {
  const char* rows[4] = {"STREAM", "PLANET", "GARDEN", "CASTLE"};
  std::string json = R"({"levelNumber":60,"levelId":960,"winCondition_wordCount":99,
    "deckOverride":["A","B","C","D","E","F","G","H","I","J"],"rowDefinition":[)";
  for (int r = 0; r < 4; ++r) {
    json += std::string(r ? "," : "") + R"({"spaceCount":6,"startsAsValidWord":true,"startingCards":[)";
    for (int i = 0; i < 6; ++i)
      json += std::string(i ? "," : "") + R"({"letter":")" + rows[r][i] +
              R"(","modifier":"","modifierRequirement":0})";
    json += "]}";
  }
  return json + "]}";
}

bool Settled(const game::GameManager& gm) {
  const game::HammerSequence* hammer = gm.GetAnimatedHammer();
  const game::ScoreManager* score = game::ScoreManager::instance.get();
  return !gm.hammerTriggered && !(hammer && hammer->IsRunning()) && !gm.clickBlocker->activeSelf() &&
         !(score && score->scoreIsTickingUp);
}

void HammerFrame(benchmark::State& state, bool hammering) {
  engine::Debug::SetEcho(std::getenv("BENCH_ECHO") != nullptr);
  platform::Assets::Init(VORNA_ASSETS_DIR);
  platform::Prefs::SetStore(std::make_shared<platform::MemorySettingsStore>());
  platform::Prefs::SetInt("CurrentLevel", 19);
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::Prefs::SetString("Items", "105=9999");
  engine::Random::SeedAll(7);
  static const auto dictionary = [] {
    auto d = std::make_shared<game::Dictionary>();
    d->LoadAll([](const std::string& stem) { return game::Dictionary::ReadShippedList(stem); });
    return d;
  }();
  game::GameScene::UseDictionary(dictionary);
  game::GameScene::Register();
  {
    engine::Engine engine;
    // After the engine starts, which resets the game's statics.
    game::LevelServices::downloadedLevelData = FullBoard();
    game::GameManager::testLevelPromptShown = true;
    engine::SceneManager::LoadSceneAsync("Game");
    // Twenty-four starting cards fly in before the first deal.
    for (int i = 0;
         i < 1200 && !(game::GameManager::instance && game::GameManager::instance->GetActiveCard()); ++i)
      engine.Step(kFrame);
    for (int i = 0; i < 120; ++i) engine.Step(kFrame);
    game::GameManager* gm = game::GameManager::instance.get();
    if (!gm || !gm->GetActiveCard() || gm->GetGameRows().size() != 4) {
      state.SkipWithError(!gm                    ? "no game scene"
                          : !gm->GetActiveCard() ? "no card was dealt"
                                                 : "not four rows");
      return;
    }
    game::LetterBox* target = gm->GetGameRows()[3]->GetLetterBox(0);
    const game::Card card = *target->GetCard();
    int blows = 0;
    for (auto _ : state) {
      if (hammering && Settled(*gm)) {
        // Outside the timing: the struck card goes back and the next blow starts.
        state.PauseTiming();
        if (!target->GetCard()) target->PlaceStartingCard(card, true);
        gm->HammerPowerupNew(target);
        ++blows;
        state.ResumeTiming();
      }
      engine.Step(kFrame);
    }
    state.counters["blows"] = blows;
  }
  game::LevelServices::downloadedLevelData.clear();
  platform::Prefs::SetStore(nullptr);
}

void BM_GameFrameFullBoardAtRest(benchmark::State& state) { HammerFrame(state, false); }
void BM_GameFrameFullBoardDuringHammer(benchmark::State& state) { HammerFrame(state, true); }

}  // namespace

BENCHMARK(BM_GameFrameFullBoardAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameFullBoardDuringHammer)->Unit(benchmark::kMicrosecond);
