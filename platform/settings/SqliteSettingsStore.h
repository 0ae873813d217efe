#pragma once
#include <memory>
#include <string>

#include "platform/settings/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The settings store on a SQLite file. Save writes the changed keys in one
// transaction, so a crash never leaves a half-written store.
class SqliteSettingsStore final : public MemorySettingsStore {
 public:
  // Opens (or creates) the file. An unreadable file is moved aside, kept, and an empty store starts.
  static std::unique_ptr<SqliteSettingsStore> Open(const std::string& path);
  ~SqliteSettingsStore() override;
  bool Save() override;
  const std::string& path() const { return path_; }
  // The name the last unreadable file was moved to, if any.
  const std::string& movedAsidePath() const { return movedAside_; }

 private:
  SqliteSettingsStore() = default;
  bool OpenDb();
  bool Load();
  void CloseDb();
  std::string path_;
  std::string movedAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
};

}  // namespace platform
