// Handlers of the bridge commands in github commands.
#pragma once

#include "bridge/handler.hpp"

namespace vantoro::services {

Result<Json> github_pat_validate(bridge::Context& ctx, const bridge::Args& args);

}  // namespace vantoro::services
