// The check of a pasted key's text before it is stored or sent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantoro::secrets {

// Why `key` cannot travel in a request header (a line break, NUL, DEL or another control
// character pasted along with it), or nothing when it can.
std::optional<std::string> key_text_problem(std::string_view key);

}  // namespace vantoro::secrets
