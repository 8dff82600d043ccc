// Opening the database file with its settings and schema; resolving where it lives.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "error.hpp"

namespace vantoro::store {

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

// Opens (or creates) the file, applies WAL / foreign keys / NORMAL sync and the missing
// migrations up to `up_to` (0: the latest). A file from a newer build is refused untouched; any
// other failure closes the connection and answers a Sqlite error.
Result<DbPtr> open_database(const std::filesystem::path& path, int up_to = 0);

// The per-user data folder joined with the identifier (created with its parents), or
// `override_dir` when given. Errors: "app_data_dir: ..." (Msg) or Io.
Result<std::filesystem::path> resolve_data_dir(const std::optional<std::filesystem::path>& override_dir);

// data folder + "vantoro.db"
Result<std::filesystem::path> resolve_db_path(const std::optional<std::filesystem::path>& override_dir);

// The engine's message for the connection's last failure.
std::string sqlite_message(sqlite3* db);

}  // namespace vantoro::store
