// Handlers of anthropic commands; not built yet, so each answers as an unknown command.
#include "services/anthropic_commands.hpp"

namespace vantoro::services {

Result<Json> anthropic_complete(bridge::Context& ctx, const bridge::Args& args) {
  return HostError::msg("Command anthropic_complete not found");
}

Result<Json> anthropic_key_validate(bridge::Context& ctx, const bridge::Args& args) {
  return HostError::msg("Command anthropic_key_validate not found");
}

}  // namespace vantoro::services
