// Result rows written straight to JSON text: large lists skip building a JSON tree first.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "error.hpp"
#include "json.hpp"
#include "store/statement.hpp"

namespace vantoro::store {

// The same array of row objects as query_rows, as compact JSON text (the form Reply::body()
// writes). Column values follow the same mapping; invalid UTF-8 becomes U+FFFD.
Result<JsonText> query_rows_text(sqlite3* db, std::string_view sql, const std::vector<DbValue>& params = {});

// Appends `s` as a JSON string literal.
void append_json_string(std::string& out, std::string_view s);

}  // namespace vantoro::store
