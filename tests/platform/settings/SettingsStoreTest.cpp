#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "platform/settings/SqliteSettingsStore.h"
#include "tests/platform/settings/FailingDisk.h"
#include "tests/support/KilledDisk.h"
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

// A text is kept byte for byte: a save or a snapshot holding a NUL byte comes back whole.
TEST(SettingsStore, TextsKeepEveryByteAcrossAReopen) {
  vtest::TestApp app;
  TempDir dir;
  std::string file = (dir.path / "settings.db").string();
  std::string allBytes;
  for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"middle", std::string("abc\0def", 7)},
      {"leading", std::string("\0tail", 5)},
      {"trailing", std::string("head\0\0", 6)},
      {"only nul", std::string(1, '\0')},
      {"empty", ""},
      {"utf8", "Z\xc3\xbcrich \xe2\x9c\x88"},
      {"every byte", allBytes},
      {std::string("key\0with nul", 12), "k"},
  };
  {
    auto s = SqliteSettingsStore::Open(file);
    for (const auto& [key, value] : cases) s->SetString(key, value);
    ASSERT_TRUE(s->Save());
  }
  auto s = SqliteSettingsStore::Open(file);
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(s->HasKey(key));
    EXPECT_EQ(s->GetString(key, "absent"), value);
  }
  EXPECT_FALSE(s->HasKey("key"));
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
  EXPECT_TRUE(app.HasLog("is damaged; it was moved aside"));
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
    if (!fs::exists(file)) continue;  // a loaded machine may kill it before its first open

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

// A full disk or a read-only folder is not damage: the file stays where it is, its values
// are read, a save says it failed, and the changes reach the file once it can be written.
TEST(SettingsStore, ADiskFaultKeepsTheFileItsValuesAndTheUnsavedChanges) {
  const struct {
    FailingDisk::Fault fault;
    const char* said;
  } cases[] = {{FailingDisk::Fault::Full, "the disk is full"}, {FailingDisk::Fault::ReadOnly, "read-only"}};
  for (const auto& c : cases) {
    vtest::TestApp app;
    TempDir dir;
    std::string file = (dir.path / "settings.db").string();
    {
      auto s = SqliteSettingsStore::Open(file);
      for (int i = 0; i < 300; ++i) s->SetInt("k" + std::to_string(i), i);
      ASSERT_TRUE(s->Save());
    }
    std::optional<FailingDisk> disk(std::in_place, c.fault);
    auto s = SqliteSettingsStore::Open(file);
    EXPECT_TRUE(app.HasLog(c.said)) << c.said;
    EXPECT_FALSE(app.HasLog("moved aside")) << c.said;
    EXPECT_TRUE(s->movedAsidePath().empty()) << c.said;
    for (const auto& entry : fs::directory_iterator(dir.path))
      EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << c.said;
    EXPECT_TRUE(fs::exists(file)) << c.said;
    EXPECT_EQ(s->GetInt("k0", -1), 0) << c.said;
    EXPECT_EQ(s->GetInt("k299", -1), 299) << c.said;

    s->SetInt("coins", 9);
    EXPECT_FALSE(s->Save()) << c.said;
    EXPECT_EQ(s->GetInt("coins"), 9) << c.said;

    disk.reset();  // space freed, folder writable again
    EXPECT_TRUE(s->Save()) << c.said;
    s.reset();
    auto again = SqliteSettingsStore::Open(file);
    EXPECT_EQ(again->GetInt("coins"), 9) << c.said;
    EXPECT_EQ(again->GetInt("k299", -1), 299) << c.said;
  }
}

TEST(SettingsStore, AFolderThatCannotHoldTheFileSavesNothingAndSaysSo) {
  vtest::TestApp app;
  TempDir dir;
  // A directory where the file should be: it can neither be opened nor moved aside as damaged.
  std::string file = (dir.path / "settings.db").string();
  fs::create_directories(file);
  auto s = SqliteSettingsStore::Open(file);
  EXPECT_FALSE(app.HasLog("moved aside"));
  EXPECT_TRUE(fs::is_directory(file));
  s->SetInt("coins", 1);
  EXPECT_FALSE(s->Save());
}

// Killed at any write of a save (each changed key, then the commit), the file keeps all of that
// save or none of it, and a stopped disk takes no later save either.
TEST(SettingsStore, AKillAtAnyWriteOfASaveKeepsAllOfItOrNone) {
  vtest::KilledDisk disk;
  auto reset = [&] {
    disk.Wipe();
    auto store = disk.Open();
    store->SetInt("NumCoins", 200);
    store->SetInt("LastProgressRewardClaimed", 15);
    ASSERT_TRUE(store->Save());
  };
  // Three keys and the commit: four writes.
  for (int allowed = 0; allowed <= 5; ++allowed) {
    SCOPED_TRACE(allowed);
    reset();
    {
      auto gate = std::make_shared<vtest::CountedWrites>(allowed);
      auto store = disk.Open(gate);
      store->SetInt("NumCoins", 300);
      store->SetInt("LastProgressRewardClaimed", 20);
      store->SetString("Note", "granted");
      EXPECT_EQ(store->Save(), allowed >= 4);
      EXPECT_EQ(gate->writes(), std::min(allowed, 4));
      store->SetInt("Later", 1);
      EXPECT_EQ(store->Save(), allowed >= 6);
    }
    auto again = disk.Open();
    const bool kept = allowed >= 4;
    EXPECT_EQ(again->GetInt("NumCoins"), kept ? 300 : 200);
    EXPECT_EQ(again->GetInt("LastProgressRewardClaimed"), kept ? 20 : 15);
    EXPECT_EQ(again->HasKey("Note"), kept);
    EXPECT_FALSE(again->HasKey("Later"));
  }
}
