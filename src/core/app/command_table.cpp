// The complete command table: each name, its arguments in decoding order, how it runs, its handler.
#include "app/command_table.hpp"

#include "app/host_info_commands.hpp"
#include "secrets/secret_commands.hpp"
#include "services/anthropic_commands.hpp"
#include "services/github_commands.hpp"
#include "services/update_commands.hpp"
#include "store/backup_commands.hpp"
#include "store/interviews_summaries.hpp"
#include "store/query_commands.hpp"
#include "store/record_commands.hpp"
#include "store/schedule_commands.hpp"

namespace vantoro::app {
namespace {
using bridge::ArgKind;
using bridge::Exec;
// Ties each bridge command name to the arguments it takes, the Exec mode it runs under and the
// store, secrets, services or app function that answers it. The constants here are short forms of
// ArgKind values, so that a row can show its argument list at a glance. command_table() builds the
// table once and hands out a reference; the store benchmark, for one, passes it to a Dispatcher
// and then calls commands by name. The rows only point at handlers, so a new command needs a
// handler declared in one of the included headers and a row here.
constexpr ArgKind T = ArgKind::Text, OT = ArgKind::OptText, OI = ArgKind::OptI64, V = ArgKind::Value,
                  M = ArgKind::Messages;
}  // namespace

// Up to three handler positions follow the Exec mode, and each row fills exactly one, with nullptr
// holding the places before it. Direct, StoreFile, Worker and LongWorker rows use the first
// position and StoreAdmin rows the second. Store rows use the second or the third; the third is
// taken by the `_list` commands, interviews_summaries, pains_interviews and features_pains. When
// adding a row, copy one whose handler has the same signature, because the position decides which
// member receives the function.
const bridge::CommandTable& command_table() {
  // Built on the first call, which the language makes thread-safe, and kept until the program
  // exits. Argument names are the keys a caller has to send, so renaming one breaks its callers;
  // they are camelCase where command names use underscores. To read a row, take setting_set: "key"
  // is decoded before "value", both as Text, and the handler sits in the second position. The
  // upsert commands share one shape, a single Value named "payload", and the delete commands take
  // a Text "id".
  static const bridge::CommandTable table = {
      {"interviews_list", {}, Exec::Store, nullptr, nullptr, store::interviews_list},
      {"interviews_summaries", {{"query", OT}}, Exec::Store, nullptr, nullptr, store::interviews_summaries},
      {"interviews_get", {{"id", T}}, Exec::Store, nullptr, store::interviews_get},
      {"interviews_upsert", {{"payload", V}}, Exec::Store, nullptr, store::interviews_upsert},
      {"interviews_delete", {{"id", T}}, Exec::Store, nullptr, store::interviews_delete},
      {"pains_list", {}, Exec::Store, nullptr, nullptr, store::pains_list},
      {"pains_upsert", {{"payload", V}}, Exec::Store, nullptr, store::pains_upsert},
      {"pains_delete", {{"id", T}}, Exec::Store, nullptr, store::pains_delete},
      {"pains_link_interview", {{"painId", T}, {"interviewId", T}}, Exec::Store, nullptr, store::pains_link_interview},
      {"pains_unlink_interview", {{"painId", T}, {"interviewId", T}}, Exec::Store, nullptr, store::pains_unlink_interview},
      {"pains_interviews", {{"painId", T}}, Exec::Store, nullptr, nullptr, store::pains_interviews},
      {"features_list", {}, Exec::Store, nullptr, nullptr, store::features_list},
      {"features_upsert", {{"payload", V}}, Exec::Store, nullptr, store::features_upsert},
      {"features_delete", {{"id", T}}, Exec::Store, nullptr, store::features_delete},
      {"features_link_pain", {{"featureId", T}, {"painId", T}}, Exec::Store, nullptr, store::features_link_pain},
      {"features_pains", {{"featureId", T}}, Exec::Store, nullptr, nullptr, store::features_pains},
      {"build_logs_list", {}, Exec::Store, nullptr, nullptr, store::build_logs_list},
      {"build_logs_get_by_date", {{"date", T}}, Exec::Store, nullptr, store::build_logs_get_by_date},
      {"build_logs_upsert", {{"payload", V}}, Exec::Store, nullptr, store::build_logs_upsert},
      {"customers_list", {}, Exec::Store, nullptr, nullptr, store::customers_list},
      {"customers_upsert", {{"payload", V}}, Exec::Store, nullptr, store::customers_upsert},
      {"customers_delete", {{"id", T}}, Exec::Store, nullptr, store::customers_delete},
      {"decisions_list", {}, Exec::Store, nullptr, nullptr, store::decisions_list},
      {"decisions_upsert", {{"payload", V}}, Exec::Store, nullptr, store::decisions_upsert},
      {"decisions_delete", {{"id", T}}, Exec::Store, nullptr, store::decisions_delete},
      {"metrics_list", {}, Exec::Store, nullptr, nullptr, store::metrics_list},
      {"metrics_upsert", {{"payload", V}}, Exec::Store, nullptr, store::metrics_upsert},
      {"launch_tasks_list", {}, Exec::Store, nullptr, nullptr, store::launch_tasks_list},
      {"launch_tasks_upsert", {{"payload", V}}, Exec::Store, nullptr, store::launch_tasks_upsert},
      {"launch_tasks_delete", {{"id", T}}, Exec::Store, nullptr, store::launch_tasks_delete},
      {"content_list", {}, Exec::Store, nullptr, nullptr, store::content_list},
      {"content_upsert", {{"payload", V}}, Exec::Store, nullptr, store::content_upsert},
      {"content_delete", {{"id", T}}, Exec::Store, nullptr, store::content_delete},
      {"focus_list", {{"date", T}}, Exec::Store, nullptr, nullptr, store::focus_list},
      {"focus_upsert", {{"payload", V}}, Exec::Store, nullptr, store::focus_upsert},
      {"focus_delete", {{"id", T}}, Exec::Store, nullptr, store::focus_delete},
      {"setting_get", {{"key", T}}, Exec::Store, nullptr, store::setting_get},
      {"setting_set", {{"key", T}, {"value", T}}, Exec::Store, nullptr, store::setting_set},
      {"stats_summary", {}, Exec::Store, nullptr, store::stats_summary},
      {"recent_activity", {{"limit", OI}}, Exec::Store, nullptr, store::recent_activity},
      {"search_all", {{"query", T}}, Exec::Store, nullptr, store::search_all},
      {"db_path_str", {}, Exec::Direct, store::db_path_str},
      {"db_export", {{"target", T}}, Exec::StoreFile, store::db_export},
      {"db_import", {{"source", T}}, Exec::StoreAdmin, nullptr, store::db_import},
      {"db_reset", {}, Exec::StoreAdmin, nullptr, store::db_reset},
      {"schedule_list", {{"fromIso", OT}, {"toIso", OT}}, Exec::Store, nullptr, nullptr, store::schedule_list},
      {"schedule_upsert", {{"payload", V}}, Exec::Store, nullptr, store::schedule_upsert},
      {"schedule_delete", {{"id", T}}, Exec::Store, nullptr, store::schedule_delete},
      {"schedule_mark_fired", {{"id", T}, {"firedAtIso", T}}, Exec::Store, nullptr, store::schedule_mark_fired},
      {"app_version", {}, Exec::Direct, app::app_version},
      {"system_username", {}, Exec::Direct, app::system_username},
      {"github_pat_get", {}, Exec::Direct, secrets::github_pat_get},
      {"github_pat_set", {{"value", T}}, Exec::Direct, secrets::github_pat_set},
      {"github_pat_has", {}, Exec::Direct, secrets::github_pat_has},
      {"anthropic_key_has", {}, Exec::Direct, secrets::anthropic_key_has},
      {"anthropic_key_set", {{"value", T}}, Exec::Direct, secrets::anthropic_key_set},
      {"anthropic_complete", {{"system", OT}, {"messages", M}, {"model", OT}}, Exec::LongWorker, services::anthropic_complete},
      {"anthropic_key_validate", {{"value", T}}, Exec::LongWorker, services::anthropic_key_validate},
      {"github_pat_validate", {{"value", T}}, Exec::Worker, services::github_pat_validate},
      {"update_check", {{"url", T}}, Exec::Worker, services::update_check},
      {"update_sources", {}, Exec::Direct, services::update_sources},
  };
  // Returns the one shared table and not a copy, so a caller may keep the reference for as long as
  // the program runs. It is const, so commands cannot be added or swapped at run time; every
  // change is made in the rows above.
  return table;
}

}  // namespace vantoro::app
