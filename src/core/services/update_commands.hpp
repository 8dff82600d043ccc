// Handlers of the bridge commands in update commands.
#pragma once

#include "bridge/dispatcher.hpp"

namespace vantoro::services {

Result<Json> update_check(bridge::Context& ctx, const bridge::Args& args);

}  // namespace vantoro::services
