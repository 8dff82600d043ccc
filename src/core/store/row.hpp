// Result rows as JSON objects keyed by column name, and the read queries built on them.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "error.hpp"
#include "json.hpp"
#include "store/statement.hpp"

namespace vantoro::store {

// One column of the current row: INTEGER → whole number, REAL → number (non-finite → null),
// TEXT → string (invalid UTF-8 replaced), NULL and BLOB → null.
Json column_json(sqlite3_stmt* stmt, int col);

// Turns the rows of one prepared statement into objects; column names are read once.
class RowReader {
 public:
  explicit RowReader(sqlite3_stmt* stmt);
  Json read() const;

 private:
  sqlite3_stmt* stmt_;
  std::vector<std::string> names_;
  bool unique_names_ = true;
};

// Every row of the query as an array of row objects, in the query's order.
Result<Json> query_rows(sqlite3* db, std::string_view sql, const std::vector<DbValue>& params = {});

// The first row as a row object, or null when there is none.
Result<Json> query_first_row(sqlite3* db, std::string_view sql, const std::vector<DbValue>& params = {});

}  // namespace vantoro::store
