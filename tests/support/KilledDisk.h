#pragma once
// A game killed at a chosen write: the settings file takes the first writes and then no more,
// so what a restart finds on it is what a kill at that instant would have left.
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/settings/SqliteSettingsStore.h"

namespace vtest {

class CountedWrites final : public platform::IWriteGate {
 public:
  // Unlimited when negative: counts only.
  explicit CountedWrites(int allowed = -1) : allowed_(allowed) {}
  bool AllowWrite() override {
    if (allowed_ >= 0 && writes_ >= allowed_) return false;
    ++writes_;
    return true;
  }
  int writes() const { return writes_; }

 private:
  int allowed_;
  int writes_ = 0;
};

// A settings file of the test's own, opened afresh for each run.
class KilledDisk {
 public:
  KilledDisk()
      : dir_(std::filesystem::temp_directory_path() / ("vorna-killed-" + std::to_string(::getpid()))) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    std::filesystem::create_directories(dir_, ec);
  }
  ~KilledDisk() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  KilledDisk(const KilledDisk&) = delete;
  KilledDisk& operator=(const KilledDisk&) = delete;

  // The file as a new run finds it; the gate, when given, decides its writes from now on.
  std::shared_ptr<platform::SqliteSettingsStore> Open(std::shared_ptr<platform::IWriteGate> gate = nullptr) {
    std::shared_ptr<platform::SqliteSettingsStore> store = platform::SqliteSettingsStore::Open(Path());
    if (gate) store->SetWriteGate(std::move(gate));
    return store;
  }
  void Wipe() {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(Path() + suffix, ec);
  }
  std::string Path() const { return (dir_ / "settings.db").string(); }

 private:
  std::filesystem::path dir_;
};

}  // namespace vtest
