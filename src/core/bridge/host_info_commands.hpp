// Handlers of the bridge commands in host info commands.
#pragma once

#include "bridge/handler.hpp"

namespace vantoro::bridge {

Result<Json> app_version(Context& ctx, const Args& args);
Result<Json> system_username(Context& ctx, const Args& args);

}  // namespace vantoro::bridge
