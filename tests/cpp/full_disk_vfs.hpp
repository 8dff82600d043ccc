// A VFS over the default one whose writes can be made to fail as on a full disk, for testing
// what a command leaves behind when the disk fills half-way.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <cstring>

namespace vantoro::testing {

class FullDiskVfs {
 public:
  // Registers the VFS once and makes it the default for connections opened afterwards.
  static void install() {
    static bool done = [] {
      base() = sqlite3_vfs_find(nullptr);
      vfs() = *base();
      vfs().zName = "full-disk";
      vfs().szOsFile = static_cast<int>(sizeof(File)) + base()->szOsFile;
      vfs().xOpen = open;
      return sqlite3_vfs_register(&vfs(), 1) == SQLITE_OK;
    }();
    (void)done;
  }
  // From now on, writes beyond `bytes` more fail with SQLITE_FULL.
  static void fill_after(std::int64_t bytes) { budget() = bytes; }
  static void free_space() { budget() = -1; }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;  // the default VFS's file, stored right after this struct
  };

  static sqlite3_vfs*& base() {
    static sqlite3_vfs* v = nullptr;
    return v;
  }
  static sqlite3_vfs& vfs() {
    static sqlite3_vfs v{};
    return v;
  }
  static std::atomic<std::int64_t>& budget() {
    static std::atomic<std::int64_t> b{-1};
    return b;
  }
  static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int write(sqlite3_file* f, const void* data, int n, sqlite3_int64 off) {
    std::int64_t left = budget().load();
    if (left >= 0) {
      if (left < n) {
        budget() = 0;
        return SQLITE_FULL;
      }
      budget() = left - n;
    }
    return real(f)->pMethods->xWrite(real(f), data, n, off);
  }

  static const sqlite3_io_methods* methods_for(const sqlite3_io_methods* m) {
    static sqlite3_io_methods wrapped{};
    static bool made = false;
    if (!made) {
      wrapped = *m;
      wrapped.xClose = [](sqlite3_file* f) {
        int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
        f->pMethods = nullptr;
        return rc;
      };
      wrapped.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), p, n, o); };
      wrapped.xWrite = write;
      wrapped.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); };
      wrapped.xSync = [](sqlite3_file* f, int fl) { return real(f)->pMethods->xSync(real(f), fl); };
      wrapped.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); };
      wrapped.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
      wrapped.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
      wrapped.xCheckReservedLock = [](sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); };
      wrapped.xFileControl = [](sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); };
      wrapped.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
      wrapped.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
      wrapped.xShmMap = [](sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
        return real(f)->pMethods->xShmMap(real(f), pg, sz, ext, p);
      };
      wrapped.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); };
      wrapped.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
      wrapped.xShmUnmap = [](sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); };
      wrapped.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); };
      wrapped.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); };
      made = true;
    }
    return &wrapped;
  }

  static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    std::memset(file->real, 0, static_cast<size_t>(base()->szOsFile));
    int rc = base()->xOpen(base(), name, file->real, flags, out_flags);
    f->pMethods = file->real->pMethods ? methods_for(file->real->pMethods) : nullptr;
    return rc;
  }
};

}  // namespace vantoro::testing
