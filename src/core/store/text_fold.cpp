// Case folding of UTF-8 text through the C library's Unicode tables, and its SQL function.
#include "store/text_fold.hpp"

#include <locale.h>
#include <wctype.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "utf8.hpp"

namespace vantoro::store {
namespace {

// The process locale may be anything; the built-in UTF-8 locale holds the full case tables.
locale_t unicode_locale() {
  static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return loc;
}

// Writes the code point's UTF-8 form at `p` (room for four bytes) and returns the end.
char* encode(char* p, char32_t cp) {
  if (cp < 0x80) {
    *p++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *p++ = static_cast<char>(0xC0 | (cp >> 6));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *p++ = static_cast<char>(0xE0 | (cp >> 12));
    *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *p++ = static_cast<char>(0xF0 | (cp >> 18));
    *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return p;
}

std::string_view text_arg(sqlite3_value* v) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return p ? std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

void contains_folded(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  // The needle is usually one bound value for the whole statement: folded once, kept with it.
  auto* needle = static_cast<std::string*>(sqlite3_get_auxdata(ctx, 1));
  if (!needle) {
    auto* folded = new std::string;
    append_folded(*folded, text_arg(argv[1]));
    sqlite3_set_auxdata(ctx, 1, folded, [](void* p) { delete static_cast<std::string*>(p); });
    needle = static_cast<std::string*>(sqlite3_get_auxdata(ctx, 1));
    if (!needle) return sqlite3_result_error_nomem(ctx);
  }
  // One buffer per thread: a long transcript is folded without a fresh allocation per row.
  thread_local std::string hay;
  hay.clear();
  append_folded(hay, text_arg(argv[0]));
  sqlite3_result_int(ctx, hay.find(*needle) != std::string::npos ? 1 : 0);
}

}  // namespace

void append_folded(std::string& out, std::string_view s) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  const locale_t loc = unicode_locale();
  // Sized for the input; a few letters lower-case to a longer sequence, and then it grows.
  size_t w = out.size();
  out.resize(w + s.size() + 4);
  for (size_t i = 0; i < s.size();) {
    if (i + 8 <= s.size()) {
      std::uint64_t x;
      std::memcpy(&x, s.data() + i, 8);
      if (!(x & kHighs)) {
        // Eight ASCII bytes at once: set the 0x20 bit of those in A..Z (no carries below 0x80).
        const std::uint64_t upper = ((x + kOnes * (0x80 - 'A')) & ~(x + kOnes * (0x80 - 'Z' - 1))) & kHighs;
        x |= upper >> 2;
        if (w + 8 > out.size()) out.resize(out.size() * 2 + 8);
        std::memcpy(out.data() + w, &x, 8);
        w += 8;
        i += 8;
        continue;
      }
    }
    if (w + 4 > out.size()) out.resize(out.size() * 2 + 8);
    char32_t cp = 0;
    const size_t n = decode_utf8(s, i, cp);
    if (n == 0 || (n > 1 && !loc)) {
      // Not text, or no case tables: the bytes stay as they are.
      const size_t keep = n == 0 ? 1 : n;
      std::memcpy(out.data() + w, s.data() + i, keep);
      w += keep;
      i += keep;
      continue;
    }
    const char32_t lower = cp < 0x80 ? (cp >= 'A' && cp <= 'Z' ? cp + 32 : cp)
                                     : static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), loc));
    w = encode(out.data() + w, lower) - out.data();
    i += n;
  }
  out.resize(w);
}

Result<void> register_text_functions(sqlite3* db) {
  const int rc = sqlite3_create_function_v2(db, "contains_folded", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                            &contains_folded, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return HostError::sqlite(sqlite3_errmsg(db));
  return {};
}

}  // namespace vantoro::store
