#include "platform/settings/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace platform {
namespace fs = std::filesystem;
using engine::Debug;

namespace {
enum Kind { kInt = 0, kFloat = 1, kText = 2 };
bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}
}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path) {
  std::unique_ptr<SqliteSettingsStore> s(new SqliteSettingsStore());
  s->path_ = path;
  std::error_code ec;
  if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
  if (s->OpenDb() && s->Load()) return s;
  s->CloseDb();
  // Keep the unreadable file for inspection and start empty.
  std::string aside = path + ".corrupt-" + std::to_string(engine::Clock::UnixSeconds());
  fs::rename(path, aside, ec);
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::error_code ignored;
    if (fs::exists(path + suffix)) fs::rename(path + suffix, aside + suffix, ignored);
  }
  s->movedAside_ = ec ? std::string() : aside;
  Debug::LogError("Settings - the settings file " + path + " could not be read; it was moved aside to " +
                  aside + " and an empty store is used");
  s->values_.clear();
  s->dirty_.clear();
  if (!s->OpenDb() || !s->Load()) {
    Debug::LogError("Settings - a new settings file could not be created at " + path +
                    "; settings stay in memory");
    s->CloseDb();
  }
  return s;
}

SqliteSettingsStore::~SqliteSettingsStore() { CloseDb(); }

bool SqliteSettingsStore::OpenDb() {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK)
    return false;
  sqlite3_busy_timeout(db_, 2000);
  if (!Exec(db_, "PRAGMA journal_mode=WAL;") || !Exec(db_, "PRAGMA synchronous=NORMAL;")) return false;
  if (!Exec(db_,
            "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
            "ivalue INTEGER, fvalue REAL, tvalue TEXT) WITHOUT ROWID;"))
    return false;
  // A file that opens may still be damaged inside.
  sqlite3_stmt* check = nullptr;
  bool ok = sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!ok) return false;
  if (sqlite3_prepare_v2(db_,
                         "INSERT INTO settings(key, kind, ivalue, fvalue, tvalue) VALUES(?1, ?2, ?3, ?4, ?5) "
                         "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, ivalue=excluded.ivalue, "
                         "fvalue=excluded.fvalue, tvalue=excluded.tvalue;",
                         -1, &upsert_, nullptr) != SQLITE_OK)
    return false;
  return sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1;", -1, &remove_, nullptr) == SQLITE_OK;
}

bool SqliteSettingsStore::Load() {
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, ivalue, fvalue, tvalue FROM settings;", -1, &q, nullptr) !=
      SQLITE_OK)
    return false;
  int rc;
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
    switch (sqlite3_column_int(q, 1)) {
      case kInt:
        values_[key] = static_cast<int>(sqlite3_column_int64(q, 2));
        break;
      case kFloat:
        values_[key] = static_cast<float>(sqlite3_column_double(q, 3));
        break;
      default: {
        auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q, 4));
        values_[key] = std::string(t ? t : "");
      }
    }
  }
  sqlite3_finalize(q);
  return rc == SQLITE_DONE;
}

void SqliteSettingsStore::CloseDb() {
  if (upsert_) sqlite3_finalize(upsert_);
  if (remove_) sqlite3_finalize(remove_);
  upsert_ = remove_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SqliteSettingsStore::Save() {
  if (!db_) return MemorySettingsStore::Save();
  if (dirty_.empty() && !clearAll_) return true;
  if (!Exec(db_, "BEGIN IMMEDIATE;")) {
    Debug::LogError("Settings - save failed: " + std::string(sqlite3_errmsg(db_)));
    return false;
  }
  bool ok = true;
  if (clearAll_) ok = Exec(db_, "DELETE FROM settings;");
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
    auto v = values_.find(*it);
    sqlite3_stmt* st = v == values_.end() ? remove_ : upsert_;
    sqlite3_reset(st);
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
    ok = sqlite3_step(st) == SQLITE_DONE;
  }
  if (!ok || !Exec(db_, "COMMIT;")) {
    Debug::LogError("Settings - save failed: " + std::string(sqlite3_errmsg(db_)));
    Exec(db_, "ROLLBACK;");
    return false;
  }
  return MemorySettingsStore::Save();
}

}  // namespace platform
