// File-level work on database files: the journal files beside them, consistent copies, safe moves.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "error.hpp"
#include "store/database.hpp"

namespace vantoro::store {

namespace fs = std::filesystem;

// "<file>-wal" / "<file>-shm": the engine's write-ahead journal and its shared-memory index.
fs::path wal_path(const fs::path& db);
fs::path shm_path(const fs::path& db);

// Whether the file starts with the engine's 16-byte header. Io errors carry the system's message.
Result<bool> has_database_header(const fs::path& file);

// A read-only connection. Reading a journalled file creates the -wal/-shm pair beside it; with
// `tidy`, closing takes away the ones this connection created (an empty journal only). The live
// store's own file is opened without `tidy`: its pair belongs to the store's connection.
class ReadOnlyDb {
 public:
  static Result<ReadOnlyDb> open(const fs::path& file, bool tidy);
  ReadOnlyDb(ReadOnlyDb&&) = default;
  ReadOnlyDb& operator=(ReadOnlyDb&&) = default;
  ~ReadOnlyDb();
  sqlite3* get() const { return db_.get(); }

 private:
  ReadOnlyDb() = default;
  DbPtr db_;
  fs::path file_;
  bool tidy_ = false, had_wal_ = false, had_shm_ = false;
};

// The engine's integrity check; anything but "ok" is an error naming the first problem.
Result<void> check_integrity(sqlite3* db);

// A fresh, empty file beside `target` (same folder, so a rename onto the target is atomic).
Result<fs::path> make_temp_beside(const fs::path& target, const char* tag);

// Copies a consistent snapshot of `src` (including what is still only in its write-ahead
// journal) into the empty file `dest` with the engine's online backup.
Result<void> snapshot_into(sqlite3* src, const fs::path& dest);

// Removes the file and its journal pair; errors are ignored (used for clean-up).
void remove_with_sidecars(const fs::path& db);

// Renames the journal pair of `from` to that of `to`; where `from` has none, a stale one of `to`
// is removed.
Result<void> move_sidecars(const fs::path& from, const fs::path& to);

// Renames the file (replacing `to` in one step) and then its journal pair.
Result<void> move_with_sidecars(const fs::path& from, const fs::path& to);

// errno as an Io host error.
HostError io_error_from_errno(int err);

}  // namespace vantoro::store
