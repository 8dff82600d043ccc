// Store timestamps: the UTC text written into created_at, updated_at and deleted_at.
#pragma once

#include <chrono>
#include <string>

namespace vantoro::store {

// RFC 3339 in UTC with "+00:00", at 100-ns precision; the fraction has 0, 3, 6 or 9 digits,
// the shortest that holds the value exactly.
std::string format_store_timestamp(std::chrono::system_clock::time_point tp);

// The current system time in that form; each write command reads it once.
std::string store_timestamp_now();

}  // namespace vantoro::store
