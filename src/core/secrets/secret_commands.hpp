// Handlers of the bridge commands in secret commands.
#pragma once

#include "bridge/dispatcher.hpp"

namespace vantoro::secrets {

Result<Json> github_pat_get(bridge::Context& ctx, const bridge::Args& args);
Result<Json> github_pat_set(bridge::Context& ctx, const bridge::Args& args);
Result<Json> github_pat_has(bridge::Context& ctx, const bridge::Args& args);
Result<Json> anthropic_key_has(bridge::Context& ctx, const bridge::Args& args);
Result<Json> anthropic_key_set(bridge::Context& ctx, const bridge::Args& args);

}  // namespace vantoro::secrets
