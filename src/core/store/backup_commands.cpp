// Handlers of backup commands; not built yet, so each answers as an unknown command.
#include "store/backup_commands.hpp"

namespace vantoro::store {

Result<Json> db_path_str(bridge::Context& ctx, const bridge::Args& args) {
  return HostError::msg("Command db_path_str not found");
}

Result<Json> db_export(bridge::Context& ctx, const bridge::Args& args) {
  return HostError::msg("Command db_export not found");
}

Result<Json> db_import(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command db_import not found");
}

Result<Json> db_reset(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command db_reset not found");
}

}  // namespace vantoro::store
