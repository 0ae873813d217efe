#pragma once
#include <memory>
#include <string>
#include <utility>

#include "platform/settings/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Asked before each write a save makes to the file: each changed key, then the commit. A
// gate that answers false has stopped the disk there, as a kill would: that save is rolled
// back, and the gate decides every later write too. Tests set one to kill at each step of
// a grant; without one every write goes through.
class IWriteGate {
 public:
  virtual ~IWriteGate() = default;
  virtual bool AllowWrite() = 0;
};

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
  void SetWriteGate(std::shared_ptr<IWriteGate> gate) { gate_ = std::move(gate); }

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
  bool WriteAllowed();
  std::string path_;
  std::string movedAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  std::shared_ptr<IWriteGate> gate_;
};

}  // namespace platform
