// Handler of the update check, and the version reading it compares with.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "bridge/handler.hpp"

namespace vantoro::services {

Result<Json> update_check(bridge::Context& ctx, const bridge::Args& args);

// The built-in manifest addresses and the source repository page, so the pages keep no copy.
Result<Json> update_sources(bridge::Context& ctx, const bridge::Args& args);

// major, minor, patch of a version text: trimmed, leading "v"s dropped, split at "." and "-";
// a missing, empty, non-numeric or overflowing piece reads 0.
std::array<std::uint32_t, 3> version_triple(std::string_view version);

}  // namespace vantoro::services
