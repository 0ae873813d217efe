/*
 * Keeps the settings in a SQLite file, with the values in memory serving the reads. Open loads all
 * rows; a damaged file is moved aside and replaced, and one that cannot be written is read if
 * possible while changes wait in memory. Save writes the marked keys in one transaction and clears
 * the marks only after the commit, so a failed save can be repeated. A null db_ means there is no
 * writable file at the moment, and Save then tries to open it again.
 */
#include "platform/settings/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace platform {
namespace fs = std::filesystem;
using engine::Debug;

namespace {
// These numbers are stored in the file and must match the order of types in SettingValue, because
// Save writes the variant's index as the kind. Reordering either one would misread existing files.
enum Kind { kInt = 0, kFloat = 1, kText = 2 };
bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Why a file could not be used, in words a player or developer can act on.
std::string Reason(int code) {
  // Growing the WAL index is the first write of an open, and fails so on a full disk.
  if (code == SQLITE_IOERR_SHMSIZE) return "the disk is full";
  // The low byte of an extended result code is its primary code: 1032 & 0xff is 8,
  // SQLITE_READONLY.
  switch (code & 0xff) {
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      return "the file or its folder is read-only or cannot be opened (" + std::string(sqlite3_errstr(code)) +
             ")";
    default:
      return sqlite3_errstr(code);
  }
}

bool Corrupt(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }
}  // namespace

// Returns a store in every case, not null; problems are logged and show in whether db_ is open.
std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path) {
  std::unique_ptr<SqliteSettingsStore> s(new SqliteSettingsStore());
  s->path_ = path;
  std::error_code ec;
  // An error here is not checked, since opening the file in a missing folder fails right after and
  // is reported then.
  if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
  Failure failure = s->OpenDb();
  if (!failure.code && s->Load(s->db_)) return s;
  if (!failure.code)
    failure = {sqlite3_extended_errcode(s->db_), Corrupt(sqlite3_extended_errcode(s->db_)),
               sqlite3_errmsg(s->db_)};
  s->CloseDb();
  // A load that broke off may have left some rows behind.
  s->values_.clear();
  if (failure.corrupt) {
    s->MoveAside();
    return s;
  }
  // Not damaged, only not writable now: keep the file as it is and read what it holds.
  bool read = fs::exists(path, ec) && s->LoadReadOnly();
  Debug::LogError(
      "Settings - the settings file " + path + " cannot be opened for writing: " + Reason(failure.code) +
      (read ? "; its stored values are read" : "") + "; changes stay in memory until a save succeeds");
  return s;
}

void SqliteSettingsStore::MoveAside() {
  std::error_code ec;
  std::string aside = path_ + ".corrupt-" + std::to_string(engine::Clock::UnixSeconds());
  fs::rename(path_, aside, ec);
  if (ec) {
    Debug::LogError("Settings - the settings file " + path_ + " is damaged and could not be moved aside (" +
                    ec.message() + "); an empty store is used and nothing is saved");
    return;
  }
  // SQLite finds these side files by name, so left in place they would be taken for the new
  // file's. They may also hold changes that the main file lacks.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::error_code ignored;
    if (fs::exists(path_ + suffix, ignored)) fs::rename(path_ + suffix, aside + suffix, ignored);
  }
  movedAside_ = aside;
  Debug::LogError("Settings - the settings file " + path_ + " is damaged; it was moved aside to " + aside +
                  " and an empty store is used");
  if (OpenDb().code || !Load(db_)) {
    Debug::LogError("Settings - a new settings file could not be created at " + path_ +
                    "; settings stay in memory");
    // With db_ null again, the next Save makes another attempt.
    CloseDb();
  }
}

SqliteSettingsStore::~SqliteSettingsStore() { CloseDb(); }

// Returns a zero code on success. On failure the connection and both statements are closed and
// null again, so the call can be repeated.
SqliteSettingsStore::Failure SqliteSettingsStore::OpenDb() {
  auto fail = [this](int code) {
    // The message belongs to the connection, so it is fetched before CloseDb. A zero code would
    // read as success to the callers and is replaced.
    Failure f{code ? code : SQLITE_ERROR, Corrupt(code), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)};
    CloseDb();
    return f;
  };
  int rc = sqlite3_open_v2(path_.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  // A failed open usually still hands back a connection, which carries the detailed error and has
  // to be closed.
  if (rc != SQLITE_OK) return fail(db_ ? sqlite3_extended_errcode(db_) : rc);
  sqlite3_extended_result_codes(db_, 1);
  // Waits up to two seconds for another connection's lock before giving up as busy.
  sqlite3_busy_timeout(db_, 2000);
  for (const char* sql :
       {"PRAGMA journal_mode=WAL;", "PRAGMA synchronous=NORMAL;",
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
        "NULL, ivalue INTEGER, fvalue REAL, tvalue TEXT) WITHOUT ROWID;"}) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
      return fail(sqlite3_extended_errcode(db_));
  }
  // A file that opens may still be damaged inside.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  bool ok = rc == SQLITE_ROW && sqlite3_column_text(check, 0) &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  // The check itself succeeds on a damaged file and returns a description in place of "ok", so
  // there is no error code to pass on and one is supplied.
  if (rc == SQLITE_ROW && !ok) return fail(SQLITE_CORRUPT);
  if (!ok) return fail(sqlite3_extended_errcode(db_));
  // Prepared once and reused for each changed key. The upsert overwrites all value columns, so a
  // key that changes type keeps nothing of its old value.
  if (sqlite3_prepare_v2(db_,
                         "INSERT INTO settings(key, kind, ivalue, fvalue, tvalue) VALUES(?1, ?2, ?3, ?4, ?5) "
                         "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, ivalue=excluded.ivalue, "
                         "fvalue=excluded.fvalue, tvalue=excluded.tvalue;",
                         -1, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1;", -1, &remove_, nullptr) != SQLITE_OK)
    return fail(sqlite3_extended_errcode(db_));
  return {};
}

// The stored values of a file that cannot be written: a plain read-only open, else (when
// even the WAL index cannot be made) the main file alone, as it was last checkpointed.
bool SqliteSettingsStore::LoadReadOnly() {
  const std::string uri = "file:" + path_;
  for (const std::string& name : {uri, uri + "?immutable=1"}) {
    sqlite3* db = nullptr;
    bool ok =
        sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
    // A failed attempt may have added some rows, so the values are put back before the next one.
    std::map<std::string, SettingValue> before = values_;
    ok = ok && Load(db);
    sqlite3_close_v2(db);
    if (ok) return true;
    values_ = std::move(before);
  }
  return false;
}

// Adds the rows of `db` to values_ without marking them, so the next save does not write them
// back. True only when the last row was reached; rows read before an error stay in values_.
bool SqliteSettingsStore::Load(sqlite3* db) {
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, kind, ivalue, fvalue, tvalue FROM settings;", -1, &q, nullptr) !=
      SQLITE_OK)
    return false;
  int rc;
  // Texts are read with their byte length: a value may hold NUL bytes.
  auto text = [q](int column) {
    auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q, column));
    return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(q, column))) : std::string();
  };
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    std::string key = text(0);
    switch (sqlite3_column_int(q, 1)) {
      case kInt:
        values_[key] = static_cast<int>(sqlite3_column_int64(q, 2));
        break;
      case kFloat:
        values_[key] = static_cast<float>(sqlite3_column_double(q, 3));
        break;
      // Kinds other than 0 and 1 are read as text.
      default:
        values_[key] = text(4);
    }
  }
  sqlite3_finalize(q);
  return rc == SQLITE_DONE;
}

// Statements are finalized before their connection is closed. The pointers are nulled, so a second
// call does nothing.
void SqliteSettingsStore::CloseDb() {
  if (upsert_) sqlite3_finalize(upsert_);
  if (remove_) sqlite3_finalize(remove_);
  upsert_ = remove_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Without a gate writes are allowed. Save asks before each row and again before the commit, so a
// refusal halfway leads to a rollback.
bool SqliteSettingsStore::WriteAllowed() {
  if (!gate_ || gate_->AllowWrite()) return true;
  Debug::LogError("Settings - save failed: the disk stopped taking writes");
  return false;
}

bool SqliteSettingsStore::Save() {
  if (!db_) {
    // Not writable at the start (or damaged and kept): try again, else keep the changes in memory.
    Failure failure = OpenDb();
    if (failure.code) {
      Debug::LogError("Settings - save failed: the settings file " + path_ +
                      " cannot be opened for writing: " + Reason(failure.code));
      return false;
    }
  }
  if (dirty_.empty() && !clearAll_) return true;
  // Takes the write lock at once, so another writer makes the save fail here and not partway
  // through the rows.
  if (!Exec(db_, "BEGIN IMMEDIATE;")) {
    Debug::LogError("Settings - save failed: " + Reason(sqlite3_extended_errcode(db_)));
    return false;
  }
  bool ok = true;
  // Runs before the marked keys: after DeleteAll and SetInt("a", 1) the table holds just "a".
  if (clearAll_) ok = Exec(db_, "DELETE FROM settings;");
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
    auto v = values_.find(*it);
    sqlite3_stmt* st = v == values_.end() ? remove_ : upsert_;
    sqlite3_reset(st);
    // A reset keeps the old bindings. Without this an int saved after a text would carry that text
    // along in its unused column.
    sqlite3_clear_bindings(st);
    sqlite3_bind_text(st, 1, it->c_str(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
    if (v != values_.end()) {
      const SettingValue& val = v->second;
      sqlite3_bind_int(st, 2, static_cast<int>(val.index()));
      if (auto* i = std::get_if<int>(&val))
        sqlite3_bind_int64(st, 3, *i);
      else if (auto* f = std::get_if<float>(&val))
        sqlite3_bind_double(st, 4, static_cast<double>(*f));
      else {
        const auto& s = std::get<std::string>(val);
        sqlite3_bind_text(st, 5, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
    }
    ok = WriteAllowed() && sqlite3_step(st) == SQLITE_DONE;
  }
  if (!ok || !WriteAllowed() || !Exec(db_, "COMMIT;")) {
    // The reason is read before the rollback, which would overwrite the connection's last error.
    Debug::LogError("Settings - save failed: " + Reason(sqlite3_extended_errcode(db_)));
    Exec(db_, "ROLLBACK;");
    return false;
  }
  return MemorySettingsStore::Save();
}

}  // namespace platform
