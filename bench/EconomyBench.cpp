// The cost of one power-up bought with coins and used at once by a signed-in player (every
// saving write and cloud snapshot it makes) beside one bare settings set and save, same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/records/LevelInPlay.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/backend/Auth.h"
#include "platform/backend/BackendApp.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace {
namespace fs = std::filesystem;

class BenchLevel final : public game::ILevelInPlay {
 public:
  std::optional<game::PlayedLevel> Current() const override { return game::PlayedLevel{12, 9012, 1, ""}; }
  bool DailyMode() const override { return false; }
  void AddToUnlimitedUsed(game::ItemIDs, int) override {}
};

// A fresh folder per fixture: an earlier fixture's cloud writes may still be finishing in its own.
std::string Folder(const std::string& stem) {
  static int made = 0;
  fs::path p =
      fs::temp_directory_path() / (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
  std::error_code ec;
  fs::remove_all(p, ec);
  fs::create_directories(p, ec);
  return p.string();
}

// A signed-in player on the SQLite store with the cloud stand-in, in a running engine.
struct SignedInEconomy {
  std::string root = Folder("vorna-bench-economy");
  engine::Engine engine;
  BenchLevel level;
  engine::Ref<game::PlayerManager> economy;
  int snapshotWrites = 0;
  uint64_t logListener = 0;

  SignedInEconomy() {
    engine::Debug::SetEcho(false);
    platform::BackendApp::SetDataDirectory(root + "/data");
    platform::BackendApp::SetCloudDirectory(root + "/cloud");
    platform::Prefs::SetStore(std::shared_ptr<platform::ISettingsStore>(
        platform::SqliteSettingsStore::Open(root + "/settings.db")));
    auto task =
        platform::Auth::DefaultInstance().SignInWithEmailAndPasswordAsync("bench@example.com", "bench-pass");
    StepUntil([&] { return task.IsCompleted(); });
    game::LevelInPlay::Set(&level);
    engine::GameObject* object = engine::CreateObject("PlayerManager", nullptr);
    economy = object->AddComponent<game::PlayerManager>();
    auto data = std::make_shared<game::PlayerData>(true);
    StepUntil([&] { return data->listenerSet() && !data->StoringChanges(); });
    economy->UsePlayerData(data);
    platform::Prefs::SetInt("NumCoins", 2'000'000'000);
    logListener = engine::Debug::AddListener([this](engine::LogType, const std::string& line) {
      if (line == "PlayerData - StoreChanges - End") ++snapshotWrites;
    });
  }
  ~SignedInEconomy() {
    engine::Debug::RemoveListener(logListener);
    game::LevelInPlay::Set(nullptr);
  }
  template <class Pred>
  void StepUntil(Pred pred) {
    for (int i = 0; i < 600 && !pred(); ++i) {
      engine.Step(1.f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
};

void BM_RedeemAbilityWithCoinsSignedIn(benchmark::State& state) {
  SignedInEconomy bench;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench.economy->RedeemAbility(game::ItemIDs::Undo));
    state.PauseTiming();
    bench.engine.Step(1.f / 60);  // the cloud writes' completions
    state.ResumeTiming();
  }
  state.counters["snapshotWrites"] =
      benchmark::Counter(bench.snapshotWrites, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RedeemAbilityWithCoinsSignedIn);

// The baseline: one settings value set and saved on the same kind of store.
void BM_SettingsSetAndSaveBaseline(benchmark::State& state) {
  SignedInEconomy bench;
  int n = 0;
  for (auto _ : state) {
    platform::Prefs::SetInt("NumCoins", ++n);
    platform::Prefs::Save();
  }
}
BENCHMARK(BM_SettingsSetAndSaveBaseline);

}  // namespace
