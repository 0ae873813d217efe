// The level bot's cost: deals per second on a mid-campaign level, played by the
// bot and, as the baseline, with every card put in the first box that takes it
// (the cost of the rules alone: the deck, the rows, the scores and the goals).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "board/words/Dictionary.h"
#include "tools/levels/Bot.h"
#include "tools/levels/LevelGenerator.h"
#include "tools/levels/PatternIndex.h"

namespace {

using namespace game;

constexpr int kMidCampaignLevel = 75;

struct Fixture {
  Dictionary dictionary;
  std::unique_ptr<PatternIndex> patterns;
  std::unique_ptr<Bot> bot;
  Level level;

  Fixture() {
    dictionary.LoadAll(&Dictionary::ReadShippedList);
    patterns = std::make_unique<PatternIndex>(dictionary);
    bot = std::make_unique<Bot>(dictionary, *patterns);
    std::ifstream in(std::string(VORNA_ASSETS_DIR) + "/levels/level" + std::to_string(kMidCampaignLevel) +
                     ".json");
    std::stringstream text;
    text << in.rdbuf();
    level = Level::FromJson(text.str()).value_or(Level{});
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void Deals(benchmark::State& state, Chooser chooser) {
  Fixture& f = Shared();
  int i = 0, wins = 0;
  for (auto _ : state) {
    const DealResult result =
        f.bot->Play(f.level, GameModes::Normal, LevelGenerator::DealSeed(f.level, i++ % 200), chooser);
    wins += result.won ? 1 : 0;
    benchmark::DoNotOptimize(result.score);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["won"] =
      benchmark::Counter(static_cast<double>(wins) / static_cast<double>(state.iterations()));
}

void BM_LevelDeal_Bot(benchmark::State& state) { Deals(state, Chooser::Bot); }
void BM_LevelDeal_FirstBoxRulesAlone(benchmark::State& state) { Deals(state, Chooser::FirstBox); }

BENCHMARK(BM_LevelDeal_Bot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelDeal_FirstBoxRulesAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
