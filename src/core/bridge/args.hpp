// Decoding of a command's argument object against the command's argument list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "error.hpp"
#include "json.hpp"

namespace vantoro::bridge {

enum class ArgKind {
  Text,      // required text (any JSON string, also empty)
  OptText,   // text or null/missing
  OptI64,    // whole signed 64-bit number or null/missing
  Value,     // required, any JSON value; the command checks its shape
  OptValue,  // any JSON value, or null/missing
  Bool,      // required boolean
  Messages,  // required array of {role, content} objects with text in both; read with value()
};

struct ArgSpec {
  const char* key;
  ArgKind kind;
};

// The decoded arguments of one request. Only keys that passed decoding are present.
class Args {
 public:
  const std::string& text(std::string_view key) const;
  std::optional<std::string> opt_text(std::string_view key) const;
  std::optional<std::int64_t> opt_i64(std::string_view key) const;
  const Json& value(std::string_view key) const;  // null when absent
  bool flag(std::string_view key) const;

 private:
  friend Result<Args> decode_args(std::string_view, const std::vector<ArgSpec>&, const Json&);
  Json values_ = Json::object();
};

// Decodes `raw` in the order of `specs`; the first failure answers the argument-failure form.
Result<Args> decode_args(std::string_view command, const std::vector<ArgSpec>& specs, const Json& raw);

// "invalid type: integer `5`, expected a string" style description of a found value.
std::string describe_json_value(const Json& v);

}  // namespace vantoro::bridge
