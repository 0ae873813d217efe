#pragma once
// Puts a disk fault under SQLite for as long as it lives: every connection opened meanwhile
// goes through a VFS that passes each call to the real one, except what the fault forbids.
// Tests run as root too, where chmod would not stop a write, so the fault is made here.
#include <sqlite3.h>
#include <sys/stat.h>

#include <deque>
#include <utility>

class FailingDisk {
 public:
  enum class Fault { Full, ReadOnly };

  explicit FailingDisk(Fault fault) {
    fault_ = fault;
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.iVersion = real_->iVersion;
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pNext = nullptr;
    vfs_.zName = "vorna-failing-disk";
    vfs_.xOpen = &Open;
    vfs_.xDelete = [](sqlite3_vfs*, const char* name, int sync) { return real_->xDelete(real_, name, sync); };
    vfs_.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
      return real_->xAccess(real_, name, flags, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
      return real_->xFullPathname(real_, name, n, out);
    };
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FailingDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<File*>(file);
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    if (fault_ == Fault::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
      // A read-only folder: nothing new can be made, what exists opens for reading only.
      struct stat st {};
      if (!name || ::stat(name, &st) != 0) return SQLITE_CANTOPEN;
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int rc = real_->xOpen(real_, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK || !f->real->pMethods) return rc;
    if (outFlags && fault_ == Fault::ReadOnly)
      *outFlags = (*outFlags & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY;
    f->base.pMethods = &Methods(f->real->pMethods);
    return rc;
  }

  // The real VFS gives files of different kinds different methods (a journal has no shared
  // memory), so each kind gets its own table.
  static const sqlite3_io_methods& Methods(const sqlite3_io_methods* real) {
    for (auto& [from, to] : tables_)
      if (from == real) return to;
    auto& [from, m] = tables_.emplace_back(real, *real);
    m.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
    m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
      return Real(f)->pMethods->xRead(Real(f), p, n, at);
    };
    m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
      if (fault_ == Fault::Full) return SQLITE_FULL;
      return Real(f)->pMethods->xWrite(Real(f), p, n, at);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
      if (fault_ == Fault::Full) return SQLITE_FULL;
      return Real(f)->pMethods->xTruncate(Real(f), size);
    };
    m.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
      return Real(f)->pMethods->xFileSize(Real(f), size);
    };
    m.xLock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); };
    m.xUnlock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    };
    m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) {
      return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    };
    // The WAL index lives in shared memory beside the file; making or growing it needs the disk.
    m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
      if (fault_ == Fault::ReadOnly) return SQLITE_CANTOPEN;
      if (fault_ == Fault::Full && extend) return SQLITE_IOERR_SHMSIZE;
      return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
    };
    m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
      return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    };
    m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    m.xShmUnmap = [](sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); };
    m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
      return Real(f)->pMethods->xFetch(Real(f), at, n, out);
    };
    m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
      return Real(f)->pMethods->xUnfetch(Real(f), at, p);
    };
    if (!real->xShmMap) m.xShmMap = nullptr;
    if (real->iVersion < 3) {
      m.xFetch = nullptr;
      m.xUnfetch = nullptr;
    }
    return m;
  }

  static inline Fault fault_ = Fault::Full;
  static inline sqlite3_vfs* real_ = nullptr;
  static inline sqlite3_vfs vfs_{};
  static inline std::deque<std::pair<const sqlite3_io_methods*, sqlite3_io_methods>>
      tables_;  // stable addresses
};
