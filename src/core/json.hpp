// The JSON type used across the host: insertion-ordered, so fixed key orders hold.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace vantoro {
using Json = nlohmann::ordered_json;

// A value already written as compact JSON text: large row lists skip building a tree.
struct JsonText {
  std::string text;
};
}
