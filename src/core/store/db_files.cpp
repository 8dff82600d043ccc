// Journal-aware copies and moves of database files.
#include "store/db_files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace vantoro::store {

fs::path wal_path(const fs::path& db) { return fs::path(db.string() + "-wal"); }
fs::path shm_path(const fs::path& db) { return fs::path(db.string() + "-shm"); }

HostError io_error_from_errno(int err) { return HostError::io(std::strerror(err)); }

namespace {

// Refuses what is there by its kind, never opening a pipe or a device.
Result<void> refuse_kind(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return io_error_from_errno(EISDIR);
  return HostError::io("not a regular file");
}

}  // namespace

Result<void> check_regular_file(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return io_error_from_errno(errno);
  return refuse_kind(st.st_mode);
}

Result<bool> has_database_header(const fs::path& file) {
  if (auto r = check_regular_file(file); !r) return r.error();
  // Non-blocking, and checked again on the open file: the name may have changed kind meanwhile.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return io_error_from_errno(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return refuse_kind(st.st_mode).error();
  }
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

std::string file_uri(const fs::path& file, std::string_view query) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = "file:";
  for (unsigned char c : fs::absolute(file).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  if (!query.empty()) out += "?" + std::string(query);
  return out;
}

Result<ReadOnlyDb> ReadOnlyDb::open(const fs::path& file, bool tidy) {
  ReadOnlyDb r;
  std::error_code ec;
  r.file_ = file;
  r.tidy_ = tidy;
  r.had_wal_ = fs::exists(wal_path(file), ec);
  r.had_shm_ = fs::exists(shm_path(file), ec);
  auto connect = [&](const char* query) -> int {
    r.uri_ = file_uri(file, query);
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(r.uri_.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    r.db_.reset(raw);
    if (rc != SQLITE_OK) return rc;
    sqlite3_busy_timeout(raw, 5000);
    // The first read is where a journalled file needs its shared-memory index.
    return sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) & 0xff;
  };
  int rc = connect("mode=ro");
  // Without a journal beside it the main file is the whole database: read it as it stands.
  if (rc == SQLITE_CANTOPEN && !r.had_wal_) rc = connect("immutable=1");
  if (rc != SQLITE_OK) return HostError::sqlite(r.db_ ? sqlite_message(r.db_.get()) : sqlite3_errstr(rc));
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

Result<TempBeside> TempBeside::make(const fs::path& target, const char* tag) {
  std::string tmpl = target.string() + "." + tag + "-XXXXXX";
  int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) return io_error_from_errno(errno);
  ::flock(fd, LOCK_EX);
  return TempBeside(fs::path(tmpl), fd);
}

TempBeside::~TempBeside() {
  if (!path_.empty()) remove_with_sidecars(path_);
  if (fd_ >= 0) ::close(fd_);
}

void remove_stale_temps(const fs::path& target, const char* tag) {
  const std::string prefix = target.filename().string() + "." + tag + "-";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(target.parent_path().empty() ? "." : target.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
    int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) continue;
    struct stat st {};
    // Only our own kind of leftover, and only one no running export holds.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      remove_with_sidecars(entry.path());
    ::close(fd);
  }
}

Result<fs::path> resolve_write_target(const fs::path& target) {
  fs::path p = target;
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno == ENOENT) return p;  // a new file; a missing folder fails when the copy is made
      return io_error_from_errno(errno);
    }
    if (!S_ISLNK(st.st_mode)) {
      if (auto r = refuse_kind(st.st_mode); !r) return r.error();
      return p;
    }
    if (hops == 40) return io_error_from_errno(ELOOP);
    std::error_code ec;
    fs::path next = fs::read_symlink(p, ec);
    if (ec) return HostError::io(ec.message());
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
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
  // The copied header still names the write-ahead journal; a copy on its own must not need one.
  if (sqlite3_exec(raw, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
    return HostError::io(sqlite_message(raw));
  if (sqlite3_close(out.release()) != SQLITE_OK) return HostError::io("could not close the copy");
  return {};
}

void sync_folder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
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
