// Handlers of schedule commands; not built yet, so each answers as an unknown command.
#include "store/schedule_commands.hpp"

namespace vantoro::store {

Result<Json> schedule_list(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command schedule_list not found");
}

Result<Json> schedule_upsert(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command schedule_upsert not found");
}

Result<Json> schedule_delete(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command schedule_delete not found");
}

Result<Json> schedule_mark_fired(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command schedule_mark_fired not found");
}

}  // namespace vantoro::store
