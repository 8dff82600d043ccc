// Matching text while ignoring case in every script, not only A-Z (SQLite's lower() folds ASCII).
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "error.hpp"

namespace vantoro::store {

// Appends `s` lower-cased code point by code point; bytes that are not valid UTF-8 pass unchanged.
void append_folded(std::string& out, std::string_view s);

// Registers contains_folded(text, needle) on the connection: 1 when the needle occurs in the text
// with case ignored, 0 when not, NULL when the text is NULL.
Result<void> register_text_functions(sqlite3* db);

}  // namespace vantoro::store
