// Record ids made by the host: random version-4 UUIDs.
#pragma once

#include <string>

#include "error.hpp"

namespace vantoro::store {

// 16 bytes from the OS secure random source with the version and variant bits set,
// written lowercase as 8-4-4-4-12.
Result<std::string> new_record_id();

}  // namespace vantoro::store
