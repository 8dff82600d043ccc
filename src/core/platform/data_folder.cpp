// The XDG rule for the application data folder.
#include "platform/data_folder.hpp"

#include <cstdlib>

#include "identity.hpp"

namespace vantoro::platform {

// Reads the environment on each call. An unset, empty or relative XDG_DATA_HOME falls through to
// HOME: "data" with HOME=/home/u gives /home/u/.local/share plus the identifier.
Result<std::filesystem::path> app_data_dir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / identity::kIdentifier;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return HostError::msg("app_data_dir: could not find the home directory");
  return std::filesystem::path(home) / ".local" / "share" / identity::kIdentifier;
}

}  // namespace vantoro::platform
