// Record commands: per-table lists and reads, upserts, deletes, link tables and settings.
#pragma once

#include "bridge/handler.hpp"

namespace vantoro::store {

// Declares the handlers that serve the record tables, all with one signature, so a caller can
// invoke any of them with the open store and the call's arguments. The return type tells the two
// kinds apart: handlers that answer many rows return JsonText, which is already serialized, while
// single reads, writes, deletes, links and settings return a Json value. Failures come back in the
// Result in both cases.
Result<JsonText> interviews_list(bridge::Store& store, const bridge::Args& args);
Result<Json> interviews_get(bridge::Store& store, const bridge::Args& args);
Result<Json> interviews_upsert(bridge::Store& store, const bridge::Args& args);
Result<Json> interviews_delete(bridge::Store& store, const bridge::Args& args);
// The count of features per pain depends on the index that migration 2 puts on
// feature_pain_links(pain_id).
Result<JsonText> pains_list(bridge::Store& store, const bridge::Args& args);
Result<Json> pains_upsert(bridge::Store& store, const bridge::Args& args);
Result<Json> pains_delete(bridge::Store& store, const bridge::Args& args);
// The link table's primary key is the pair of ids, so it can hold a given pain and interview
// together only once.
Result<Json> pains_link_interview(bridge::Store& store, const bridge::Args& args);
Result<Json> pains_unlink_interview(bridge::Store& store, const bridge::Args& args);
Result<JsonText> pains_interviews(bridge::Store& store, const bridge::Args& args);
Result<JsonText> features_list(bridge::Store& store, const bridge::Args& args);
Result<Json> features_upsert(bridge::Store& store, const bridge::Args& args);
Result<Json> features_delete(bridge::Store& store, const bridge::Args& args);
Result<Json> features_link_pain(bridge::Store& store, const bridge::Args& args);
Result<JsonText> features_pains(bridge::Store& store, const bridge::Args& args);
Result<JsonText> build_logs_list(bridge::Store& store, const bridge::Args& args);
// build_logs.date is UNIQUE in the schema, so a date matches one row at most.
Result<Json> build_logs_get_by_date(bridge::Store& store, const bridge::Args& args);
Result<Json> build_logs_upsert(bridge::Store& store, const bridge::Args& args);
Result<JsonText> customers_list(bridge::Store& store, const bridge::Args& args);
Result<Json> customers_upsert(bridge::Store& store, const bridge::Args& args);
Result<Json> customers_delete(bridge::Store& store, const bridge::Args& args);
Result<JsonText> decisions_list(bridge::Store& store, const bridge::Args& args);
Result<Json> decisions_upsert(bridge::Store& store, const bridge::Args& args);
Result<Json> decisions_delete(bridge::Store& store, const bridge::Args& args);
Result<JsonText> metrics_list(bridge::Store& store, const bridge::Args& args);
Result<Json> metrics_upsert(bridge::Store& store, const bridge::Args& args);
Result<JsonText> launch_tasks_list(bridge::Store& store, const bridge::Args& args);
Result<Json> launch_tasks_upsert(bridge::Store& store, const bridge::Args& args);
// launch_tasks has no deleted_at column, unlike interviews or pains, so a row cannot be marked as
// deleted and kept.
Result<Json> launch_tasks_delete(bridge::Store& store, const bridge::Args& args);
Result<JsonText> content_list(bridge::Store& store, const bridge::Args& args);
Result<Json> content_upsert(bridge::Store& store, const bridge::Args& args);
Result<Json> content_delete(bridge::Store& store, const bridge::Args& args);
Result<JsonText> focus_list(bridge::Store& store, const bridge::Args& args);
Result<Json> focus_upsert(bridge::Store& store, const bridge::Args& args);
Result<Json> focus_delete(bridge::Store& store, const bridge::Args& args);
// settings.value may be NULL, so a key without a row and a key with an empty value are distinct
// states in the table.
Result<Json> setting_get(bridge::Store& store, const bridge::Args& args);
Result<Json> setting_set(bridge::Store& store, const bridge::Args& args);

}  // namespace vantoro::store
