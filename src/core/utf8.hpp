// UTF-8 checks for text that comes from the environment or the database.
#pragma once

#include <string>
#include <string_view>

namespace vantoro {

bool valid_utf8(std::string_view s);

// Length of the valid sequence at s[i] (1 to 4), with its code point in `cp`; 0 when the bytes
// there are not valid UTF-8 (cut short, overlong, a surrogate, past U+10FFFF).
size_t decode_utf8(std::string_view s, size_t i, char32_t& cp);

// Invalid byte sequences become U+FFFD.
std::string replace_invalid_utf8(std::string_view s);

}  // namespace vantoro
