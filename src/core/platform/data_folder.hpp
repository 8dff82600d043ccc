// Where this user's application data lives on this platform (Linux: the XDG data folder).
#pragma once

#include <filesystem>

#include "error.hpp"

namespace vantoro::platform {

// $XDG_DATA_HOME (when absolute) or ~/.local/share, joined with the application identifier.
// Only worked out, never created. Error: "app_data_dir: could not find the home directory".
Result<std::filesystem::path> app_data_dir();

}  // namespace vantoro::platform
