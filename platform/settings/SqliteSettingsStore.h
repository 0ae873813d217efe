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
  // Opens (or creates) the file. Only a file that opens and fails its integrity check is
  // moved aside (kept for inspection) for an empty store. A file that cannot be written
  // (a read-only folder, a full disk) is left alone: its values are read where they can be,
  // and each Save tries again to open it for writing.
  static std::unique_ptr<SqliteSettingsStore> Open(const std::string& path);
  ~SqliteSettingsStore() override;
  // False when nothing could be written; the changes stay in memory for the next try.
  bool Save() override;
  const std::string& path() const { return path_; }
  // The name the last unreadable file was moved to, if any.
  const std::string& movedAsidePath() const { return movedAside_; }
  // Whether the file is open for writing.
  bool writable() const { return db_ != nullptr; }

 private:
  struct Failure {
    int code = 0;  // the SQLite result code; 0 when it opened
    bool corrupt = false;
    std::string message;
  };
  SqliteSettingsStore() = default;
  Failure OpenDb();
  bool Load(sqlite3* db);
  bool LoadReadOnly();
  void MoveAside();
  void CloseDb();
  std::string path_;
  std::string movedAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
};

}  // namespace platform
