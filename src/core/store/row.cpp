// Conversion of result rows into JSON row objects.
#include "store/row.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_set>

#include "utf8.hpp"

namespace vantoro::store {
namespace {

// Most stored text is ASCII; checking eight bytes at a time keeps the full UTF-8 check off the
// hot path of large lists.
bool all_ascii(std::string_view s) {
  const char* p = s.data();
  size_t i = 0, n = s.size();
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    if (w & 0x8080808080808080ull) return false;
  }
  for (; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) & 0x80) return false;
  return true;
}

}  // namespace

Json column_json(sqlite3_stmt* stmt, int col) {
  switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER: return Json(static_cast<std::int64_t>(sqlite3_column_int64(stmt, col)));
    case SQLITE_FLOAT: {
      double d = sqlite3_column_double(stmt, col);
      return std::isfinite(d) ? Json(d) : Json(nullptr);
    }
    case SQLITE_TEXT: {
      const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
      std::string_view s(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(stmt, col)));
      // Text written by other tools may hold stray bytes; the reply must stay valid JSON text.
      return all_ascii(s) || valid_utf8(s) ? Json(std::string(s)) : Json(replace_invalid_utf8(s));
    }
    default: return Json(nullptr);  // NULL, and BLOB which no column of this store holds
  }
}

RowReader::RowReader(sqlite3_stmt* stmt) : stmt_(stmt) {
  const int n = sqlite3_column_count(stmt);
  names_.reserve(static_cast<size_t>(n));
  std::unordered_set<std::string> seen;
  for (int i = 0; i < n; ++i) {
    const char* name = sqlite3_column_name(stmt, i);
    names_.emplace_back(name ? name : "");
    if (!seen.insert(names_.back()).second) unique_names_ = false;
  }
}

Json RowReader::read() const {
  Json row = Json::object();
  auto& members = row.get_ref<Json::object_t&>();
  if (unique_names_) {
    // Known-distinct names: append without the per-key search of the ordered map.
    members.reserve(names_.size());
    for (size_t i = 0; i < names_.size(); ++i) members.emplace_back(names_[i], column_json(stmt_, static_cast<int>(i)));
  } else {
    // A repeated name keeps the later column's value.
    for (size_t i = 0; i < names_.size(); ++i) row[names_[i]] = column_json(stmt_, static_cast<int>(i));
  }
  return row;
}

Result<Json> query_rows(sqlite3* db, std::string_view sql, const std::vector<DbValue>& params) {
  auto st = Statement::prepare(db, sql);
  if (!st) return st.error();
  if (auto b = st->bind_all(params); !b) return b.error();
  RowReader reader(st->get());
  Json rows = Json::array();
  for (;;) {
    auto more = st->step();
    if (!more) return more.error();
    if (!*more) break;
    rows.push_back(reader.read());
  }
  return rows;
}

Result<Json> query_first_row(sqlite3* db, std::string_view sql, const std::vector<DbValue>& params) {
  auto st = Statement::prepare(db, sql);
  if (!st) return st.error();
  if (auto b = st->bind_all(params); !b) return b.error();
  auto more = st->step();
  if (!more) return more.error();
  if (!*more) return Json(nullptr);
  return RowReader(st->get()).read();
}

}  // namespace vantoro::store
