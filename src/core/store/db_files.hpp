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

// Refuses anything but a regular file without opening it in a way that could wait (a named
// pipe, a device): a folder answers "Is a directory", other kinds "not a regular file".
Result<void> check_regular_file(const fs::path& file);

// Whether the file starts with the engine's 16-byte header. Io errors carry the system's message;
// anything but a regular file is refused first.
Result<bool> has_database_header(const fs::path& file);

// The engine's URI for a file ("file:" and the percent-encoded path), with `query` appended.
std::string file_uri(const fs::path& file, std::string_view query);

// A read-only connection. Reading a journalled file creates the -wal/-shm pair beside it; with
// `tidy`, closing takes away the ones this connection created (an empty journal only). The live
// store's own file is opened without `tidy`: its pair belongs to the store's connection. A
// journalled file on read-only media, where that pair cannot be made, is read as it stands.
class ReadOnlyDb {
 public:
  static Result<ReadOnlyDb> open(const fs::path& file, bool tidy);
  ReadOnlyDb(ReadOnlyDb&&) = default;
  ReadOnlyDb& operator=(ReadOnlyDb&&) = default;
  ~ReadOnlyDb();
  sqlite3* get() const { return db_.get(); }
  // What this connection was opened with, for attaching the same file elsewhere.
  const std::string& uri() const { return uri_; }

 private:
  ReadOnlyDb() = default;
  DbPtr db_;
  fs::path file_;
  std::string uri_;
  bool tidy_ = false, had_wal_ = false, had_shm_ = false;
};

// The engine's integrity check; anything but "ok" is an error naming the first problem.
Result<void> check_integrity(sqlite3* db);

// A fresh, empty file "<target>.<tag>-XXXXXX" beside `target` (same folder, so a rename onto
// the target is atomic). It holds a lock while it lives and is removed with the object unless
// `keep()` was called; a file of that name whose lock is free was left by an interrupted run.
class TempBeside {
 public:
  static Result<TempBeside> make(const fs::path& target, const char* tag);
  TempBeside(TempBeside&& o) noexcept : path_(std::move(o.path_)), fd_(o.fd_) { o.fd_ = -1; }
  TempBeside& operator=(TempBeside&&) = delete;
  ~TempBeside();
  const fs::path& path() const { return path_; }
  void keep() { path_.clear(); }

 private:
  TempBeside(fs::path p, int fd) : path_(std::move(p)), fd_(fd) {}
  fs::path path_;
  int fd_ = -1;
};

// Removes the "<target>.<tag>-XXXXXX" files that no running copy holds.
void remove_stale_temps(const fs::path& target, const char* tag);

// Where a write to `target` lands: symlinks followed to the file they name. A target that
// exists and is not a regular file is refused (a folder with "Is a directory").
Result<fs::path> resolve_write_target(const fs::path& target);

// Copies a consistent snapshot of `src` (including what is still only in its write-ahead
// journal) into the empty file `dest` with the engine's online backup, in the rollback-journal
// format so the copy stands on its own (and reads from read-only media).
Result<void> snapshot_into(sqlite3* src, const fs::path& dest);

// Makes the folder's entries (a rename into it) durable; best effort.
void sync_folder(const fs::path& folder);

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
