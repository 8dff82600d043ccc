// Handlers of update commands; not built yet, so each answers as an unknown command.
#include "services/update_commands.hpp"

namespace vantoro::services {

Result<Json> update_check(bridge::Context& ctx, const bridge::Args& args) {
  return HostError::msg("Command update_check not found");
}

}  // namespace vantoro::services
