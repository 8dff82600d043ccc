// Handlers of github commands; not built yet, so each answers as an unknown command.
#include "services/github_commands.hpp"

namespace vantoro::services {

Result<Json> github_pat_validate(bridge::Context& ctx, const bridge::Args& args) {
  return HostError::msg("Command github_pat_validate not found");
}

}  // namespace vantoro::services
