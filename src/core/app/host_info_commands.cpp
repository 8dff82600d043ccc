// Host information: the built-in version and the user's name from the environment.
#include "app/host_info_commands.hpp"

#include <cstdlib>

#include "identity.hpp"
#include "utf8.hpp"

namespace vantoro::app {

Result<Json> app_version(bridge::Context&, const bridge::Args&) { return Json(identity::kVersion); }

Result<Json> system_username(bridge::Context&, const bridge::Args&) {
  for (const char* var : {"USERNAME", "USER"}) {
    const char* v = std::getenv(var);
    if (v && valid_utf8(v)) return Json(v);
  }
  return Json("friend");
}

}  // namespace vantoro::app
