// Writing result rows as JSON text in one pass over the statement.
#include "store/row_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_set>

#include "json.hpp"
#include "store/row.hpp"
#include "utf8.hpp"

namespace vantoro::store {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

// Whether any byte of the word is zero / below 0x20 (classic word-at-a-time tests).
constexpr bool has_zero_byte(std::uint64_t w) { return ((w - kOnes) & ~w & kHighs) != 0; }
constexpr bool has_control_byte(std::uint64_t w) { return ((w - kOnes * 0x20) & ~w & kHighs) != 0; }

// Whether the word holds a byte JSON must escape: a control character, '"' or '\'.
bool needs_escape(std::uint64_t w) {
  return has_control_byte(w) || has_zero_byte(w ^ (kOnes * '"')) || has_zero_byte(w ^ (kOnes * '\\'));
}

bool all_ascii(std::string_view s) {
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    if (w & kHighs) return false;
  }
  for (; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) & 0x80) return false;
  return true;
}

// `s` is valid UTF-8; only control characters, quotes and backslashes need escapes.
void append_escaped_valid(std::string& out, std::string_view s) {
  static const char* hex = "0123456789abcdef";
  size_t start = 0, i = 0;
  while (i < s.size()) {
    if (i + 8 <= s.size()) {
      std::uint64_t w;
      std::memcpy(&w, s.data() + i, 8);
      if (!needs_escape(w)) {
        i += 8;
        continue;
      }
    }
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    out.append(s.data() + start, i - start);
    start = ++i;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        out += "\\u00";
        out += hex[c >> 4];
        out += hex[c & 15];
    }
  }
  out.append(s.data() + start, s.size() - start);
}

void append_column(std::string& out, sqlite3_stmt* st, int col) {
  switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER: {
      char buf[24];
      auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(sqlite3_column_int64(st, col)));
      out.append(buf, r.ptr);
      return;
    }
    case SQLITE_FLOAT: {
      double d = sqlite3_column_double(st, col);
      if (!std::isfinite(d)) {
        out += "null";
        return;
      }
      out += Json(d).dump();  // the same shortest form the tree writer uses
      return;
    }
    case SQLITE_TEXT: {
      const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
      append_json_string(out, std::string_view(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, col))));
      return;
    }
    default: out += "null";
  }
}

}  // namespace

void append_json_string(std::string& out, std::string_view s) {
  out += '"';
  if (all_ascii(s) || valid_utf8(s)) {
    append_escaped_valid(out, s);
  } else {
    append_escaped_valid(out, replace_invalid_utf8(s));
  }
  out += '"';
}

Result<JsonText> query_rows_text(sqlite3* db, std::string_view sql, const std::vector<DbValue>& params) {
  auto st = Statement::prepare(db, sql);
  if (!st) return st.error();
  if (auto b = st->bind_all(params); !b) return b.error();
  sqlite3_stmt* s = st->get();
  const int n = sqlite3_column_count(s);

  // Each member's `"name":` prefix, escaped once.
  std::vector<std::string> prefixes;
  std::unordered_set<std::string> seen;
  bool unique = true;
  for (int i = 0; i < n; ++i) {
    const char* name = sqlite3_column_name(s, i);
    std::string p = i ? "," : "";
    append_json_string(p, name ? name : "");
    p += ':';
    prefixes.push_back(std::move(p));
    if (!seen.insert(name ? name : "").second) unique = false;
  }
  if (!unique) {
    // Repeated names keep the later value, which the tree's object does for us.
    auto rows = query_rows(db, sql, params);
    if (!rows) return rows.error();
    return JsonText{rows->dump(-1, ' ', false, Json::error_handler_t::replace)};
  }

  std::string out = "[";
  size_t widest = 0;  // the longest row so far, in bytes of text
  for (bool first = true;; first = false) {
    auto more = st->step();
    if (!more) return more.error();
    if (!*more) break;
    // Grows in large steps: every regrowth of a multi-megabyte buffer is a fresh mapping from the
    // kernel and a full copy, which the string's own doubling does a dozen times for a long list.
    if (out.capacity() - out.size() < 2 * widest) out.reserve(std::max(out.capacity() * 4, out.size() + 8 * widest));
    const size_t before = out.size();
    if (!first) out += ',';
    out += '{';
    for (int i = 0; i < n; ++i) {
      out += prefixes[static_cast<size_t>(i)];
      append_column(out, s, i);
    }
    out += '}';
    widest = std::max(widest, out.size() - before);
  }
  out += ']';
  return JsonText{std::move(out)};
}

}  // namespace vantoro::store
