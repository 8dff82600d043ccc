// White-space trimming and character counting for keys and tokens pasted by the user.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantoro::services {

// Removes Unicode white space (ASCII spaces and controls \t..\r, NBSP, the U+2000 block, ...)
// from both ends; bytes that are not valid UTF-8 are kept.
std::string_view trim_space(std::string_view s);

// Number of UTF-8 code points (a stray byte counts as one).
size_t char_count(std::string_view s);

}  // namespace vantoro::services
