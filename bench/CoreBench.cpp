// Frame cost of the engine against the plain work it does, and a settings save against bare SQLite.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace {
using namespace engine;

struct Empty : Behaviour {
  void Update() override {}
};

Routine Forever(Behaviour*) {
  for (;;) co_await NextFrame{};
}

// A scene of 1,000 behaviours with an empty Update and 1,000 routines waiting for the next frame.
void BM_EngineFrame(benchmark::State& state) {
  Debug::SetEcho(false);
  Engine engine;
  for (int i = 0; i < 1000; ++i) {
    auto* b = CreateObject("B")->AddComponent<Empty>();
    b->StartCoroutine(Forever(b));
  }
  engine.Step(1.f / 60);
  for (auto _ : state) engine.Step(1.f / 60);
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_EngineFrame);

// Closing a scene of 1,000 behaviours, each with a routine waiting for the next frame: every
// behaviour's routines are stopped as it goes, so the cost grows with each owner's own routines.
void BM_EngineTeardown1000(benchmark::State& state) {
  Debug::SetEcho(false);
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    for (int i = 0; i < 1000; ++i) {
      auto* b = CreateObject("B")->AddComponent<Empty>();
      b->StartCoroutine(Forever(b));
    }
    engine->Step(1.f / 60);
    state.ResumeTiming();
    engine.reset();
  }
}
BENCHMARK(BM_EngineTeardown1000)->Unit(benchmark::kMicrosecond);

// Baseline: the same 2,000 virtual calls and coroutine resumes in a plain loop.
struct Plain {
  std::coroutine_handle<> h;
  struct promise_type {
    Plain get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
};
Plain PlainForever() {
  for (;;) co_await std::suspend_always{};
}
struct VBase {
  virtual ~VBase() = default;
  virtual void Update() {}
};
void BM_PlainLoopBaseline(benchmark::State& state) {
  std::vector<std::unique_ptr<VBase>> objs;
  std::vector<std::coroutine_handle<>> cos;
  for (int i = 0; i < 1000; ++i) {
    objs.push_back(std::make_unique<VBase>());
    cos.push_back(PlainForever().h);
  }
  for (auto _ : state) {
    for (auto& o : objs) o->Update();
    for (auto& c : cos) c.resume();
    benchmark::ClobberMemory();
  }
  for (auto& c : cos) c.destroy();
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_PlainLoopBaseline);

std::string TempDb(const char* name) {
  auto p = std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(p);
  std::filesystem::remove(p.string() + "-wal");
  std::filesystem::remove(p.string() + "-shm");
  return p.string();
}

void BM_SettingsSetAndSave(benchmark::State& state) {
  Debug::SetEcho(false);
  std::string path = TempDb("vorna-bench-settings");
  auto store = platform::SqliteSettingsStore::Open(path);
  int n = 0;
  for (auto _ : state) {
    store->SetInt("coins", ++n);
    store->Save();
  }
}
BENCHMARK(BM_SettingsSetAndSave);

// Baseline: a bare one-row upsert in its own transaction, same pragmas.
void BM_SqliteUpsertBaseline(benchmark::State& state) {
  std::string path = TempDb("vorna-bench-sqlite");
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE t (key TEXT PRIMARY KEY, v INTEGER) WITHOUT ROWID;", nullptr, nullptr,
               nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO t(key, v) VALUES('coins', ?1) ON CONFLICT(key) DO UPDATE SET v=excluded.v;",
                     -1, &st, nullptr);
  int n = 0;
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    sqlite3_reset(st);
    sqlite3_bind_int(st, 1, ++n);
    sqlite3_step(st);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
}
BENCHMARK(BM_SqliteUpsertBaseline);
}  // namespace
