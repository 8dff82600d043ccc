// The conversion of a payload's JSON values into database values.
#pragma once

#include "json.hpp"
#include "store/statement.hpp"

namespace vantoro::store {

// null → NULL; booleans → 1/0; whole numbers in the signed 64-bit range → INTEGER, larger ones
// and fractions → REAL; strings unchanged; arrays and objects → their compact JSON text.
DbValue to_db_value(const Json& v);

}  // namespace vantoro::store
