// The schema as ordered migrations, each applied once under the file's user_version.
#pragma once

#include <sqlite3.h>

#include <span>

#include "error.hpp"

namespace vantoro::store {

struct Migration {
  int version;      // the file's user_version once this step has run
  const char* sql;  // run in one transaction together with the version bump
};

// Version 1: the schema of the builds before versioning, whose files still read user_version 0.
// Every statement creates only what is missing, so those files take it as a no-op.
extern const char* const kSchemaSql;

// Every migration, oldest first.
std::span<const Migration> migrations();

// The version this build writes and the newest it can read.
int latest_schema_version();

// The file's user_version on the connection's `schema` ("main" or an attached name).
Result<int> schema_version(sqlite3* db, const char* schema = "main");

// Refuses a file from a newer build before anything is written to it.
Result<void> check_not_newer(int version);

// Applies the missing migrations up to `target` (default: the latest), each in its own
// transaction; a failing step leaves the file at the version before it.
Result<void> migrate(sqlite3* db, int target = 0);

}  // namespace vantoro::store
