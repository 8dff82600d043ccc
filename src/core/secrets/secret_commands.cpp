// Handlers of secret commands; not built yet, so each answers as an unknown command.
#include "secrets/secret_commands.hpp"

namespace vantoro::secrets {

Result<Json> github_pat_get(bridge::Context& ctx, const bridge::Args& args) {
  return HostError::msg("Command github_pat_get not found");
}

Result<Json> github_pat_set(bridge::Context& ctx, const bridge::Args& args) {
  return HostError::msg("Command github_pat_set not found");
}

Result<Json> github_pat_has(bridge::Context& ctx, const bridge::Args& args) {
  return HostError::msg("Command github_pat_has not found");
}

Result<Json> anthropic_key_has(bridge::Context& ctx, const bridge::Args& args) {
  return HostError::msg("Command anthropic_key_has not found");
}

Result<Json> anthropic_key_set(bridge::Context& ctx, const bridge::Args& args) {
  return HostError::msg("Command anthropic_key_set not found");
}

}  // namespace vantoro::secrets
