// Argument decoding with the bridge's fixed failure texts.
#include "bridge/args.hpp"

#include <cmath>
#include <limits>

namespace vantoro::bridge {
namespace {

// Checks a command's raw JSON arguments against its list of specs and fills an Args that the
// command then reads by key. decode_args goes through the specs in order and stops at the first
// failure, whose text arg_failure wraps with the key and command. Keys that no spec names are
// dropped. The readers do not check again: each relies on its key having been declared with a
// matching kind.
HostError arg_failure(std::string_view key, std::string_view command, const std::string& message) {
  std::string t = "invalid args `";
  t += key;
  t += "` for command `";
  t += command;
  t += "`: ";
  t += message;
  return HostError::msg(std::move(t));
}

std::string type_error(const Json& found, std::string_view expected) {
  return "invalid type: " + describe_json_value(found) + ", expected " + std::string(expected);
}

std::string missing_key(std::string_view command, std::string_view key) {
  return "command " + std::string(command) + " missing required key " + std::string(key);
}

// Whole signed 64-bit numbers only; fractions and out-of-range numbers are wrong types.
std::optional<std::string> check_i64(const Json& v) {
  // is_number_integer is also true for unsigned values, so they are excluded here and get the
  // range check below.
  if (v.is_number_integer() && !v.is_number_unsigned()) return std::nullopt;
  if (v.is_number_unsigned()) {
    // 9223372036854775807 passes; one more is reported as an invalid value, not an invalid type.
    if (v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return std::nullopt;
    return "invalid value: integer `" + v.dump() + "`, expected i64";
  }
  // A float is refused even when it is whole: 1.0 gives "invalid type: floating point `1.0`,
  // expected i64".
  return type_error(v, "i64");
}

// Returns the first fault found, or nothing when the value is fine. An empty array passes, extra
// fields are ignored, and any string will do as a role.
std::optional<std::string> check_messages(const Json& v) {
  if (!v.is_array()) return type_error(v, "a sequence");
  for (const auto& item : v) {
    if (!item.is_object()) return type_error(item, "struct ChatMessage");
    for (const char* field : {"role", "content"}) {
      auto it = item.find(field);
      if (it == item.end()) return std::string("missing field `") + field + "`";
      if (!it->is_string()) return type_error(*it, "a string");
    }
  }
  return std::nullopt;
}

}  // namespace

std::string describe_json_value(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "integer `" + v.dump() + "`";
    case Json::value_t::number_float: return "floating point `" + v.dump() + "`";
    case Json::value_t::string: return "string " + v.dump();
    case Json::value_t::array: return "sequence";
    case Json::value_t::object: return "map";
    default: return "value";
  }
}

Result<Args> decode_args(std::string_view command, const std::vector<ArgSpec>& specs, const Json& raw) {
  static const Json kEmpty = Json::object();
  // Anything but an object counts as an empty one: a command with only optional arguments still
  // decodes, while a required one is reported as missing.
  const Json& obj = raw.is_object() ? raw : kEmpty;
  Args args;
  for (const auto& spec : specs) {
    auto it = obj.find(spec.key);
    // Only the optional kinds use this. For Text, Bool and Messages a null is a wrong type, not a
    // missing key, and Value accepts it.
    const bool absent = it == obj.end() || it->is_null();
    switch (spec.kind) {
      case ArgKind::Text:
        if (it == obj.end()) return arg_failure(spec.key, command, missing_key(command, spec.key));
        if (!it->is_string()) return arg_failure(spec.key, command, type_error(*it, "a string"));
        args.values_[spec.key] = *it;
        break;
      case ArgKind::OptText:
        if (absent) break;
        if (!it->is_string()) return arg_failure(spec.key, command, type_error(*it, "a string"));
        args.values_[spec.key] = *it;
        break;
      case ArgKind::OptI64:
        if (absent) break;
        if (auto e = check_i64(*it)) return arg_failure(spec.key, command, *e);
        // Stored as signed whatever the parser chose, after check_i64 has shown that it fits.
        args.values_[spec.key] = it->get<std::int64_t>();
        break;
      case ArgKind::Value:
        if (it == obj.end()) return arg_failure(spec.key, command, missing_key(command, spec.key));
        args.values_[spec.key] = *it;
        break;
      case ArgKind::OptValue:
        if (!absent) args.values_[spec.key] = *it;
        break;
      case ArgKind::Bool:
        if (it == obj.end()) return arg_failure(spec.key, command, missing_key(command, spec.key));
        if (!it->is_boolean()) return arg_failure(spec.key, command, type_error(*it, "a boolean"));
        args.values_[spec.key] = *it;
        break;
      case ArgKind::Messages:
        if (it == obj.end()) return arg_failure(spec.key, command, missing_key(command, spec.key));
        if (auto e = check_messages(*it)) return arg_failure(spec.key, command, *e);
        args.values_[spec.key] = *it;
        break;
    }
  }
  return args;
}

// For required Text keys: at() throws on a key that was not stored. The reference points into this
// Args and must not outlive it.
const std::string& Args::text(std::string_view key) const {
  return values_.at(std::string(key)).get_ref<const std::string&>();
}

// A null was never stored, so a missing key and an explicit null both come back as nullopt.
std::optional<std::string> Args::opt_text(std::string_view key) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end()) return std::nullopt;
  return it->get<std::string>();
}

std::optional<std::int64_t> Args::opt_i64(std::string_view key) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end()) return std::nullopt;
  return it->get<std::int64_t>();
}

bool Args::flag(std::string_view key) const { return values_.at(std::string(key)).get<bool>(); }

const Json& Args::value(std::string_view key) const {
  // Static so that the returned reference stays valid when the key is absent.
  static const Json kNull;
  auto it = values_.find(std::string(key));
  return it == values_.end() ? kNull : *it;
}

}  // namespace vantoro::bridge
