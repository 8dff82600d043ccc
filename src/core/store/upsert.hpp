// The shared write routines of the record tables: generic and by-date upsert, soft and hard delete.
#pragma once

#include <sqlite3.h>

#include <span>
#include <string>

#include "error.hpp"
#include "json.hpp"

namespace vantoro::store {

// A table a payload may write. Names come only from these fixed descriptions, never from a payload.
struct TableSpec {
  const char* table;
  std::span<const char* const> columns;  // allowed payload columns, in statement order
  bool has_updated_at = true;            // metric snapshots carry only created_at
};

// Inserts or partially updates one record from a payload object; answers the record's id.
// A payload `id` that is a non-empty string is used, anything else gets a fresh UUID.
Result<std::string> upsert_record(sqlite3* db, const TableSpec& spec, const Json& payload);

// One record per day: the record already holding the payload's `date` is the one updated.
Result<std::string> upsert_by_date(sqlite3* db, const TableSpec& spec, const Json& payload);

// Stamps deleted_at and updated_at; links and the row itself stay.
Result<void> soft_delete(sqlite3* db, const char* table, const std::string& id);

// Removes the row.
Result<void> hard_delete(sqlite3* db, const char* table, const std::string& id);

}  // namespace vantoro::store
