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

// The schema script: every statement creates only what is missing.
extern const char* const kSchemaSql;

// Opens (or creates) the file, applies WAL / foreign keys / NORMAL sync and the schema.
// On failure the connection is closed and a Sqlite error answered.
Result<DbPtr> open_database(const std::filesystem::path& path);

// The per-user data folder joined with the identifier (created with its parents), or
// `override_dir` when given. Errors: "app_data_dir: ..." (Msg) or Io.
Result<std::filesystem::path> resolve_data_dir(const std::optional<std::filesystem::path>& override_dir);

// data folder + "vantoro.db"
Result<std::filesystem::path> resolve_db_path(const std::optional<std::filesystem::path>& override_dir);

// The engine's message for the connection's last failure.
std::string sqlite_message(sqlite3* db);

}  // namespace vantoro::store
