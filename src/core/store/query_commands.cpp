// Handlers of query commands; not built yet, so each answers as an unknown command.
#include "store/query_commands.hpp"

namespace vantoro::store {

Result<Json> stats_summary(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command stats_summary not found");
}

Result<Json> recent_activity(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command recent_activity not found");
}

Result<Json> search_all(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command search_all not found");
}

}  // namespace vantoro::store
