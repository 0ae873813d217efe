#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/settings/SqliteSettingsStore.h"
#include "tests/support/TestApp.h"

namespace fs = std::filesystem;
using platform::SqliteSettingsStore;

namespace {
struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() /
           ("vorna-settings-" + std::to_string(::getpid()) + "-" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::string IntegrityCheck(const std::string& file) {
  sqlite3* db = nullptr;
  std::string result = "open failed";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return result;
}

std::string Pattern(int n) {
  std::string s;
  for (int i = 0; i < 50; ++i) s += std::to_string(n) + ";";
  return s;
}
}  // namespace

TEST(SettingsStore, ValuesAreTypedAndSurviveAReopen) {
  vtest::TestApp app;
  TempDir dir;
  std::string file = (dir.path / "settings.db").string();
  {
    auto s = SqliteSettingsStore::Open(file);
    s->SetInt("coins", 250);
    s->SetFloat("volume", 0.75f);
    s->SetString("name", "Ada");
    s->SetString("gone", "x");
    EXPECT_EQ(s->GetFloat("coins", -1), -1);  // typed: an int is not a float
    ASSERT_TRUE(s->Save());
    s->DeleteKey("gone");
    s->SetInt("unsaved", 1);
    s->Save();
    s->SetInt("never saved", 2);
  }
  auto s = SqliteSettingsStore::Open(file);
  EXPECT_EQ(s->GetInt("coins"), 250);
  EXPECT_FLOAT_EQ(s->GetFloat("volume"), 0.75f);
  EXPECT_EQ(s->GetString("name"), "Ada");
  EXPECT_FALSE(s->HasKey("gone"));
  EXPECT_TRUE(s->HasKey("unsaved"));
  EXPECT_FALSE(s->HasKey("never saved"));
  s->DeleteAll();
  s->Save();
  EXPECT_FALSE(SqliteSettingsStore::Open(file)->HasKey("coins"));
}

TEST(SettingsStore, AFileOfRandomBytesIsMovedAsideAndTheStoreStartsEmpty) {
  vtest::TestApp app;
  TempDir dir;
  std::string file = (dir.path / "settings.db").string();
  {
    std::ofstream out(file, std::ios::binary);
    std::mt19937 rng(7);
    for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(rng()));
  }
  auto s = SqliteSettingsStore::Open(file);
  EXPECT_TRUE(app.HasLog("moved aside"));
  ASSERT_FALSE(s->movedAsidePath().empty());
  EXPECT_TRUE(fs::exists(s->movedAsidePath()));
  EXPECT_EQ(fs::file_size(s->movedAsidePath()), 8192u);
  EXPECT_FALSE(s->HasKey("anything"));
  s->SetInt("fresh", 1);
  EXPECT_TRUE(s->Save());
  EXPECT_EQ(SqliteSettingsStore::Open(file)->GetInt("fresh"), 1);
}

// A child process saves in a loop and is killed at random moments; the store must
// always reopen intact, holding a value that was saved whole.
TEST(SettingsStore, SurvivesSigkillDuringSaves) {
  TempDir dir;
  std::string file = (dir.path / "settings.db").string();
  std::mt19937 rng(1234);
  int lastSeen = -1;
  for (int round = 0; round < 20; ++round) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      auto s = SqliteSettingsStore::Open(file);
      int n = s->GetInt("counter", 0);
      for (;;) {
        ++n;
        s->SetInt("counter", n);
        s->SetString("pattern", Pattern(n));
        s->SetInt("k" + std::to_string(n % 7), n);
        s->Save();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 30000));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);

    ASSERT_EQ(IntegrityCheck(file), "ok") << "round " << round;
    auto s = SqliteSettingsStore::Open(file);
    ASSERT_TRUE(s->movedAsidePath().empty()) << "round " << round;
    int n = s->GetInt("counter", 0);
    if (n > 0) {
      EXPECT_EQ(s->GetString("pattern"), Pattern(n)) << "round " << round;  // saved in the same transaction
    }
    EXPECT_GE(n, lastSeen);
    lastSeen = n;
  }
  EXPECT_GT(lastSeen, 0);
}
