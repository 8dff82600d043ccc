// Journal-aware copies and moves of database files.
#include "store/db_files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace vantoro::store {

fs::path wal_path(const fs::path& db) { return fs::path(db.string() + "-wal"); }
fs::path shm_path(const fs::path& db) { return fs::path(db.string() + "-shm"); }

HostError io_error_from_errno(int err) { return HostError::io(std::strerror(err)); }

Result<bool> has_database_header(const fs::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return io_error_from_errno(errno);
  static constexpr std::string_view kHeader("SQLite format 3\0", 16);
  char buf[16];
  size_t got = 0;
  while (got < sizeof buf) {
    ssize_t n = ::read(fd, buf + got, sizeof buf - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      return io_error_from_errno(e);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  return got == sizeof buf && std::string_view(buf, got) == kHeader;
}

Result<ReadOnlyDb> ReadOnlyDb::open(const fs::path& file, bool tidy) {
  ReadOnlyDb r;
  std::error_code ec;
  r.file_ = file;
  r.tidy_ = tidy;
  r.had_wal_ = fs::exists(wal_path(file), ec);
  r.had_shm_ = fs::exists(shm_path(file), ec);
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  r.db_.reset(raw);
  if (rc != SQLITE_OK) return HostError::sqlite(sqlite_message(raw));
  sqlite3_busy_timeout(raw, 5000);
  return r;
}

ReadOnlyDb::~ReadOnlyDb() {
  if (!db_) return;
  db_.reset();
  if (!tidy_) return;
  // A reader of a journalled file leaves an empty journal pair behind; it holds nothing.
  std::error_code ec;
  if (!had_wal_ && fs::exists(wal_path(file_), ec) && fs::file_size(wal_path(file_), ec) == 0 && !ec) {
    fs::remove(wal_path(file_), ec);
    if (!had_shm_) fs::remove(shm_path(file_), ec);
  } else if (!had_shm_ && !fs::exists(wal_path(file_), ec)) {
    fs::remove(shm_path(file_), ec);
  }
}

Result<void> check_integrity(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return HostError::sqlite(sqlite_message(db));
  }
  int rc = sqlite3_step(st);
  std::string first;
  if (rc == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    first = t ? reinterpret_cast<const char*>(t) : "";
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW) return HostError::sqlite(sqlite_message(db));
  if (first != "ok") return HostError::sqlite("integrity check failed: " + first);
  return {};
}

Result<fs::path> make_temp_beside(const fs::path& target, const char* tag) {
  std::string tmpl = target.string() + "." + tag + "-XXXXXX";
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return io_error_from_errno(errno);
  ::close(fd);
  return fs::path(tmpl);
}

Result<void> snapshot_into(sqlite3* src, const fs::path& dest) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(dest.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  DbPtr out(raw);
  if (rc != SQLITE_OK) return HostError::io(sqlite_message(raw));
  sqlite3_backup* b = sqlite3_backup_init(raw, "main", src, "main");
  if (!b) return HostError::io(sqlite_message(raw));
  // One step copies every page inside one read transaction of the source: a consistent state.
  rc = sqlite3_backup_step(b, -1);
  int fin = sqlite3_backup_finish(b);
  if (rc != SQLITE_DONE || fin != SQLITE_OK) return HostError::io(sqlite3_errstr(rc != SQLITE_DONE ? rc : fin));
  if (sqlite3_close(out.release()) != SQLITE_OK) return HostError::io("could not close the copy");
  return {};
}

void remove_with_sidecars(const fs::path& db) {
  std::error_code ec;
  fs::remove(db, ec);
  fs::remove(wal_path(db), ec);
  fs::remove(shm_path(db), ec);
  fs::remove(fs::path(db.string() + "-journal"), ec);
}

Result<void> move_sidecars(const fs::path& from, const fs::path& to) {
  for (auto side : {&wal_path, &shm_path}) {
    fs::path f = side(from), t = side(to);
    if (::rename(f.c_str(), t.c_str()) == 0) continue;
    // A file paired with a foreign journal would replay pages that are not its own.
    if (errno != ENOENT) return io_error_from_errno(errno);
    std::error_code ec;
    fs::remove(t, ec);
    if (ec) return HostError::io(ec.message());
  }
  return {};
}

Result<void> move_with_sidecars(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return io_error_from_errno(errno);
  return move_sidecars(from, to);
}

}  // namespace vantoro::store
