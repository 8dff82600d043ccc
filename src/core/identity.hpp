// Application identity fixed at build time.
#pragma once

namespace vantoro::identity {
inline constexpr const char* kProductName = "Vantoro";
inline constexpr const char* kVersion = "0.1.3";
inline constexpr const char* kIdentifier = "dev.orlek.vantoro";
inline constexpr const char* kDescription = "Vantoro \xE2\x80\x94 local vorovev UV";
inline constexpr const char* kDatabaseFile = "vantoro.db";
}  // namespace vantoro::identity
