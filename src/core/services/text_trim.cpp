// Unicode-aware trimming of pasted keys and tokens.
#include "services/text_trim.hpp"

#include <cstdint>

namespace vantoro::services {
namespace {

bool is_space(std::uint32_t cp) {
  switch (cp) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029:
    case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return cp >= 0x2000 && cp <= 0x200A;
  }
}

// Decodes the code point starting at `i`; `len` 0 means not a valid sequence.
std::uint32_t decode_at(std::string_view s, size_t i, size_t& len) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  len = 0;
  if (b0 < 0x80) {
    len = 1;
    return b0;
  }
  size_t n = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  std::uint32_t cp = b0 & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  len = n;
  return cp;
}

// Start of the code point that ends just before `end`, or `end` when none is valid there.
size_t start_before(std::string_view s, size_t end) {
  for (size_t back = 1; back <= 4 && back <= end; ++back) {
    size_t len = 0;
    decode_at(s, end - back, len);
    if (len == back) return end - back;
  }
  return end;
}

}  // namespace

std::string_view trim_space(std::string_view s) {
  size_t begin = 0;
  while (begin < s.size()) {
    size_t len = 0;
    std::uint32_t cp = decode_at(s, begin, len);
    if (len == 0 || !is_space(cp)) break;
    begin += len;
  }
  size_t end = s.size();
  while (end > begin) {
    size_t start = start_before(s, end);
    if (start == end) break;
    size_t len = 0;
    if (!is_space(decode_at(s, start, len))) break;
    end = start;
  }
  return s.substr(begin, end - begin);
}

size_t char_count(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    size_t len = 0;
    decode_at(s, i, len);
    i += len ? len : 1;
    ++n;
  }
  return n;
}

}  // namespace vantoro::services
