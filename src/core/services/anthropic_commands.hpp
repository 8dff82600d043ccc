// Handlers of the bridge commands in anthropic commands.
#pragma once

#include "bridge/handler.hpp"

namespace vantoro::services {

Result<Json> anthropic_complete(bridge::Context& ctx, const bridge::Args& args);
Result<Json> anthropic_key_validate(bridge::Context& ctx, const bridge::Args& args);

}  // namespace vantoro::services
