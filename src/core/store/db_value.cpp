// JSON payload values as bindable database values.
#include "store/db_value.hpp"

#include <cstdint>
#include <limits>

namespace vantoro::store {

// Picks the database form from the JSON type alone, so a string such as "12" stays text; null and
// anything else without a case becomes the empty alternative.
DbValue to_db_value(const Json& v) {
  switch (v.type()) {
    case Json::value_t::boolean: return std::int64_t{v.get<bool>() ? 1 : 0};
    case Json::value_t::number_integer: return v.get<std::int64_t>();
    case Json::value_t::number_unsigned: {
      auto u = v.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return static_cast<std::int64_t>(u);
      // 9223372036854775808, one past the signed maximum, lands here; a double may round its low
      // digits.
      return static_cast<double>(u);
    }
    case Json::value_t::number_float: return v.get<double>();
    case Json::value_t::string: return v.get<std::string>();
    case Json::value_t::array:
    case Json::value_t::object: return v.dump(-1, ' ', false, Json::error_handler_t::replace);
    default: return std::monostate{};
  }
}

}  // namespace vantoro::store
