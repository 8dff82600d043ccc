// The JSON type used across the host: insertion-ordered, so fixed key orders hold.
#pragma once

#include <nlohmann/json.hpp>

namespace vantoro {
using Json = nlohmann::ordered_json;
}
