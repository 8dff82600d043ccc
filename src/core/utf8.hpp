// UTF-8 checks for text that comes from the environment or the database.
#pragma once

#include <string>
#include <string_view>

namespace vantoro {

bool valid_utf8(std::string_view s);

// Invalid byte sequences become U+FFFD.
std::string replace_invalid_utf8(std::string_view s);

}  // namespace vantoro
