// Handlers of record commands; not built yet, so each answers as an unknown command.
#include "store/record_commands.hpp"

namespace vantoro::store {

Result<Json> interviews_list(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command interviews_list not found");
}

Result<Json> interviews_get(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command interviews_get not found");
}

Result<Json> interviews_upsert(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command interviews_upsert not found");
}

Result<Json> interviews_delete(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command interviews_delete not found");
}

Result<Json> pains_list(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command pains_list not found");
}

Result<Json> pains_upsert(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command pains_upsert not found");
}

Result<Json> pains_delete(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command pains_delete not found");
}

Result<Json> pains_link_interview(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command pains_link_interview not found");
}

Result<Json> pains_unlink_interview(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command pains_unlink_interview not found");
}

Result<Json> pains_interviews(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command pains_interviews not found");
}

Result<Json> features_list(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command features_list not found");
}

Result<Json> features_upsert(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command features_upsert not found");
}

Result<Json> features_delete(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command features_delete not found");
}

Result<Json> features_link_pain(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command features_link_pain not found");
}

Result<Json> features_pains(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command features_pains not found");
}

Result<Json> build_logs_list(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command build_logs_list not found");
}

Result<Json> build_logs_get_by_date(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command build_logs_get_by_date not found");
}

Result<Json> build_logs_upsert(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command build_logs_upsert not found");
}

Result<Json> customers_list(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command customers_list not found");
}

Result<Json> customers_upsert(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command customers_upsert not found");
}

Result<Json> customers_delete(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command customers_delete not found");
}

Result<Json> decisions_list(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command decisions_list not found");
}

Result<Json> decisions_upsert(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command decisions_upsert not found");
}

Result<Json> decisions_delete(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command decisions_delete not found");
}

Result<Json> metrics_list(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command metrics_list not found");
}

Result<Json> metrics_upsert(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command metrics_upsert not found");
}

Result<Json> launch_tasks_list(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command launch_tasks_list not found");
}

Result<Json> launch_tasks_upsert(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command launch_tasks_upsert not found");
}

Result<Json> launch_tasks_delete(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command launch_tasks_delete not found");
}

Result<Json> content_list(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command content_list not found");
}

Result<Json> content_upsert(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command content_upsert not found");
}

Result<Json> content_delete(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command content_delete not found");
}

Result<Json> focus_list(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command focus_list not found");
}

Result<Json> focus_upsert(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command focus_upsert not found");
}

Result<Json> focus_delete(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command focus_delete not found");
}

Result<Json> setting_get(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command setting_get not found");
}

Result<Json> setting_set(bridge::Store& store, const bridge::Args& args) {
  return HostError::msg("Command setting_set not found");
}

}  // namespace vantoro::store
