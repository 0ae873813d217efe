// The board's presentation on a full board (four rows of six), headless: the frame while a
// word's score popup, its goal box's fill and the deck's flip to the next card all run, beside
// the same board at rest. Target: the three together cost under 2 % of a 60 fps frame (0.33 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "board/BoardServices.h"
#include "board/rows/GameRow.h"
#include "board/rows/LetterBox.h"
#include "board/turn/UndoManager.h"
#include "board/words/Dictionary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "level/game/GameManager.h"
#include "level/game/GameScene.h"
#include "level/game/LevelServices.h"
#include "platform/assets/Assets.h"
#include "platform/settings/SettingsStore.h"

namespace {

// Every box holds a card but the last of the first row; the deck's T makes PLANET there.
const char* kFullBoard = R"({"levelId":990,"winCondition_wordCount":40,
  "deckOverride":["T","S","E","R","N","O","A","L","I","D","T","S","E","R","N","O","A","L","I","D"],
  "rowDefinition":[
    {"spaceCount":6,"startingCards":[{"letter":"P"},{"letter":"L"},{"letter":"A"},{"letter":"N"},{"letter":"E"},null]},
    {"spaceCount":6,"startsAsValidWord":true,"startingCards":[{"letter":"G"},{"letter":"A"},{"letter":"R"},{"letter":"D"},{"letter":"E"},{"letter":"N"}]},
    {"spaceCount":6,"startsAsValidWord":true,"startingCards":[{"letter":"S"},{"letter":"I"},{"letter":"L"},{"letter":"V"},{"letter":"E"},{"letter":"R"}]},
    {"spaceCount":6,"startsAsValidWord":true,"startingCards":[{"letter":"B"},{"letter":"A"},{"letter":"S"},{"letter":"K"},{"letter":"E"},{"letter":"T"}]}]})";

struct Board {
  engine::Engine engine;
  bool Ready() const {
    const game::GameManager* gm = game::GameManager::instance.get();
    return gm && gm->GetActiveCard() && !gm->clickBlocker->activeSelf();
  }
  bool StepUntilReady(int limit) {
    for (int i = 0; i < limit; ++i) {
      if (Ready()) return true;
      engine.Step(1.f / 60);
    }
    return Ready();
  }
};

void Setup() {
  engine::Debug::SetEcho(false);
  platform::Assets::Init(VORNA_ASSETS_DIR);
  platform::Prefs::SetStore(std::make_shared<platform::MemorySettingsStore>());
  platform::Prefs::SetInt("CurrentLevel", 20);
  engine::Random::SeedAll(7);
  static const auto dictionary = [] {
    auto d = std::make_shared<game::Dictionary>();
    d->LoadAll([](const std::string& stem) { return game::Dictionary::ReadShippedList(stem); });
    return d;
  }();
  game::GameScene::UseDictionary(dictionary);
  game::GameScene::Register();
}

// The full board, loaded in a new engine (whose start resets the level's statics first).
bool Start(Board& board) {
  game::LevelServices::downloadedLevelData = kFullBoard;
  game::GameManager::testLevelPromptShown = true;
  engine::SceneManager::LoadSceneAsync("Game");
  if (!board.StepUntilReady(600)) return false;
  const game::GameManager* gm = game::GameManager::instance.get();
  return gm->GetGameRows().size() == 4 && gm->GetGameRows()[0]->GetLetterBox(5);
}

// Plays the word: the box is pressed and released as a tap would, a frame apart.
void PlayWord(Board& board) {
  game::GameManager* gm = game::GameManager::instance.get();
  game::LetterBox* box = gm->GetGameRows()[0]->GetLetterBox(5);
  box->OnPointerDown();
  board.engine.Step(1.f / 60);
  box->OnPointerUp();
}

// The card's flight, the popup (1.1 s), the goal box's fill, the count-up and the flip to the
// next card all fit in 3 s.
constexpr int kTurnFrames = 180;

void BM_FullBoardAtRest(benchmark::State& state) {
  Setup();
  {
    Board board;
    if (!Start(board)) {
      state.SkipWithError("the full board did not start");
      return;
    }
    for (auto _ : state) board.engine.Step(1.f / 60);
  }
  platform::Prefs::SetStore(nullptr);
}

// Each turn: the word is played and the frames run until the next card is up (the popup,
// the goal box and the flip all run in them); the undo that sets the board back is not timed.
void BM_FullBoardWordPopupGoalFillAndFlip(benchmark::State& state) {
  Setup();
  {
    Board board;
    if (!Start(board)) {
      state.SkipWithError("the full board did not start");
      return;
    }
    int64_t frames = 0;
    double seconds = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      PlayWord(board);
      for (int i = 1; i < kTurnFrames; ++i) board.engine.Step(1.f / 60);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      frames += kTurnFrames;
      state.PauseTiming();
      // Every undo free here, so the coins never run out over the turns.
      game::BoardServices::SetRedeemAbility([](game::ItemIDs) { return true; });
      board.StepUntilReady(600);
      game::UndoManager::instance->ExecuteUndo();
      board.StepUntilReady(600);
      for (int i = 0; i < 60; ++i) board.engine.Step(1.f / 60);
      state.ResumeTiming();
    }
    const double perFrame = frames ? seconds / static_cast<double>(frames) : 0;
    state.counters["frames_per_turn"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = perFrame * 1000.0;
    // Every turn scored its word: one per turn.
    state.counters["words"] = static_cast<double>(game::GameManager::instance->GetCreatedWords().size());
  }
  platform::Prefs::SetStore(nullptr);
}

}  // namespace

BENCHMARK(BM_FullBoardAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullBoardWordPopupGoalFillAndFlip)->Unit(benchmark::kMillisecond)->Iterations(30);
