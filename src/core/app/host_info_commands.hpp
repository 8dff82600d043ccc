// Host information commands: the built-in version and the user's name.
#pragma once

#include "bridge/handler.hpp"

namespace vantoro::app {

Result<Json> app_version(bridge::Context& ctx, const bridge::Args& args);
Result<Json> system_username(bridge::Context& ctx, const bridge::Args& args);

}  // namespace vantoro::app
