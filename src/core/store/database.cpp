// Database file: location, connection settings and bringing the schema up to date.
#include "store/database.hpp"

#include <system_error>

#include "identity.hpp"
#include "platform/data_folder.hpp"
#include "store/schema.hpp"
#include "store/statement.hpp"
#include "store/text_fold.hpp"

namespace vantoro::store {

std::string sqlite_message(sqlite3* db) {
  return db ? sqlite3_errmsg(db) : "out of memory";
}

Result<DbPtr> open_database(const std::filesystem::path& path, int up_to) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
  DbPtr db(raw);
  if (rc != SQLITE_OK) return HostError::sqlite(sqlite_message(raw));
  sqlite3_extended_result_codes(raw, 0);
  // A second launch on the same file: wait for its write lock instead of failing at once.
  sqlite3_busy_timeout(raw, 5000);
  if (auto r = register_text_functions(raw); !r) return r.error();
  // A file from a newer build is refused before the journal setting rewrites its header.
  auto version = schema_version(raw);
  if (!version) return version.error();
  if (auto r = check_not_newer(*version); !r) return r.error();
  for (const char* pragma : {"PRAGMA journal_mode=WAL;", "PRAGMA foreign_keys=ON;", "PRAGMA synchronous=NORMAL;"}) {
    if (auto r = run_script(raw, pragma); !r) return r.error();
  }
  if (auto r = migrate(raw, up_to); !r) return r.error();
  return db;
}

Result<std::filesystem::path> resolve_data_dir(const std::optional<std::filesystem::path>& override_dir) {
  std::filesystem::path base;
  if (override_dir) {
    base = *override_dir;
  } else {
    auto dir = platform::app_data_dir();
    if (!dir) return dir.error();
    base = *dir;
  }
  std::error_code ec;
  std::filesystem::create_directories(base, ec);
  if (ec) return HostError::io(ec.message());
  return base;
}

Result<std::filesystem::path> resolve_db_path(const std::optional<std::filesystem::path>& override_dir) {
  auto dir = resolve_data_dir(override_dir);
  if (!dir) return dir.error();
  return *dir / identity::kDatabaseFile;
}

}  // namespace vantoro::store
