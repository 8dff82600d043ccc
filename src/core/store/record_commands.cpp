// Record commands: per-table lists and reads, upserts, deletes, the link tables and settings.
#include "store/record_commands.hpp"

#include <array>

#include "store/row.hpp"
#include "store/row_text.hpp"
#include "store/statement.hpp"
#include "store/upsert.hpp"

namespace vantoro::store {
namespace {

// Allowed payload columns per table; the order fixes the order of columns in the statements.
constexpr std::array kInterviewColumns = {"agent_name", "brokerage", "years_experience", "date",
                                          "raw_transcript", "status", "extracted_pains_json", "tools_used_json",
                                          "willingness_to_pay", "notable_quotes_json", "notes"};
// The link_count and feature_count that pains_list adds are computed, not stored, so they have no
// place here.
constexpr std::array kPainColumns = {"description", "frequency_count", "priority", "notes"};
constexpr std::array kFeatureColumns = {"name",           "description",   "status", "priority",
                                        "effort_estimate", "effort_actual", "notes",  "order_index"};
constexpr std::array kBuildLogColumns = {"date", "raw_content", "structured_content_json"};
constexpr std::array kCustomerColumns = {"name", "email",  "company",      "stage", "plan",
                                         "mrr",  "health", "last_contact", "notes"};
constexpr std::array kDecisionColumns = {"date", "summary", "reasoning", "tags_json", "related_ids_json"};
constexpr std::array kMetricColumns = {"date", "mrr", "paying_customers", "trial_customers", "waitlist_count"};
constexpr std::array kLaunchTaskColumns = {"category", "task", "status", "due_date", "notes", "order_index"};
constexpr std::array kContentColumns = {"date", "platform", "title", "status", "link", "notes"};
constexpr std::array kFocusColumns = {"date", "task", "completed", "order_index"};

const TableSpec kInterviews{"interviews", kInterviewColumns};
const TableSpec kPains{"pains", kPainColumns};
const TableSpec kFeatures{"features", kFeatureColumns};
const TableSpec kBuildLogs{"build_logs", kBuildLogColumns};
const TableSpec kCustomers{"customers", kCustomerColumns};
const TableSpec kDecisions{"decisions", kDecisionColumns};
// The one table here marked as having no updated_at; the other specs leave that flag at its
// default.
const TableSpec kMetrics{"metrics_snapshots", kMetricColumns, /*has_updated_at=*/false};
const TableSpec kLaunchTasks{"launch_tasks", kLaunchTaskColumns};
const TableSpec kContent{"content_calendar", kContentColumns};
const TableSpec kFocus{"today_focus", kFocusColumns};

// Passes an error on as it is; a success becomes a JSON string holding the id.
Result<Json> id_answer(Result<std::string> r) {
  if (!r) return r.error();
  return Json(std::move(r).value());
}

// For commands with nothing to return: success is JSON null, so only an error tells the caller
// that something went wrong.
Result<Json> null_answer(Result<void> r) {
  if (!r) return r.error();
  return Json(nullptr);
}

// Hands the whole payload over with the table's spec, whose column list says which fields may be
// written. A new column therefore has to be added to that list as well as to the schema.
Result<Json> upsert(bridge::Store& s, const TableSpec& spec, const bridge::Args& a) {
  return id_answer(upsert_record(s.conn(), spec, a.value("payload")));
}

// The counterpart of upsert for build logs and metric snapshots, the two tables written through
// upsert_by_date.
Result<Json> by_date(bridge::Store& s, const TableSpec& spec, const bridge::Args& a) {
  return id_answer(upsert_by_date(s.conn(), spec, a.value("payload")));
}

// Used for interviews, pains, features, customers and decisions, whose lists filter on deleted_at
// IS NULL. A table moved to this kind of delete needs the column and that filter in its reads, or
// its deleted rows would keep showing.
Result<Json> soft(bridge::Store& s, const TableSpec& spec, const bridge::Args& a) {
  return null_answer(soft_delete(s.conn(), spec.table, a.text("id")));
}

// Used for launch tasks, content and focus items; their lists have no deleted_at filter.
Result<Json> hard(bridge::Store& s, const TableSpec& spec, const bridge::Args& a) {
  return null_answer(hard_delete(s.conn(), spec.table, a.text("id")));
}

}  // namespace

// ---- interviews

Result<JsonText> interviews_list(bridge::Store& store, const bridge::Args&) {
  // An interview without a date takes its place by created_at; without the COALESCE its NULL would
  // sort last in descending order. interviews_summaries uses the same ordering, so the two should
  // change together.
  return query_rows_text(store.conn(),
                    "SELECT * FROM interviews WHERE deleted_at IS NULL ORDER BY COALESCE(date, created_at) DESC");
}

Result<Json> interviews_get(bridge::Store& store, const bridge::Args& args) {
  // There is no deleted_at filter here, unlike in the list: a row that is marked deleted can still
  // be read by its id.
  return query_first_row(store.conn(), "SELECT * FROM interviews WHERE id = ?1", {args.text("id")});
}

Result<Json> interviews_upsert(bridge::Store& store, const bridge::Args& args) {
  return upsert(store, kInterviews, args);
}

Result<Json> interviews_delete(bridge::Store& store, const bridge::Args& args) {
  return soft(store, kInterviews, args);
}

// ---- pains

Result<JsonText> pains_list(bridge::Store& store, const bridge::Args&) {
  // The counts are subqueries rather than joins so that each pain stays one row: with 3 interviews
  // and 2 features linked it gives 3 and 2, where joining both link tables would give 6 rows. They
  // count link rows and do not look at deleted_at of the linked records. Pains of equal frequency
  // are ordered by ascending priority.
  return query_rows_text(store.conn(),
                    "SELECT p.*, (SELECT COUNT(*) FROM pain_interview_links l WHERE l.pain_id = p.id) AS link_count, "
                    "(SELECT COUNT(*) FROM feature_pain_links fl WHERE fl.pain_id = p.id) AS feature_count "
                    "FROM pains p WHERE p.deleted_at IS NULL ORDER BY p.frequency_count DESC, p.priority ASC");
}

Result<Json> pains_upsert(bridge::Store& store, const bridge::Args& args) { return upsert(store, kPains, args); }

Result<Json> pains_delete(bridge::Store& store, const bridge::Args& args) { return soft(store, kPains, args); }

Result<Json> pains_link_interview(bridge::Store& store, const bridge::Args& args) {
  // OR IGNORE turns a pair that would break a uniqueness rule into a no-op, so linking twice still
  // answers null. It does not cover foreign keys: where those are enforced, an unknown id is still
  // an error.
  return null_answer(execute(store.conn(),
                             "INSERT OR IGNORE INTO pain_interview_links (pain_id, interview_id) VALUES (?1, ?2)",
                             {args.text("painId"), args.text("interviewId")}));
}

Result<Json> pains_unlink_interview(bridge::Store& store, const bridge::Args& args) {
  // Removes the link row itself, leaving the pain and the interview untouched. A pair that was not
  // linked matches no rows, which is a success too.
  return null_answer(execute(store.conn(), "DELETE FROM pain_interview_links WHERE pain_id = ?1 AND interview_id = ?2",
                             {args.text("painId"), args.text("interviewId")}));
}

Result<JsonText> pains_interviews(bridge::Store& store, const bridge::Args& args) {
  // The join starts from the link rows of one pain and drops interviews marked as deleted. The
  // order uses date alone, without the created_at fallback of interviews_list, so undated
  // interviews come last.
  return query_rows_text(store.conn(),
                    "SELECT i.* FROM interviews i JOIN pain_interview_links l ON l.interview_id = i.id "
                    "WHERE l.pain_id = ?1 AND i.deleted_at IS NULL ORDER BY i.date DESC",
                    {args.text("painId")});
}

// ---- features

Result<JsonText> features_list(bridge::Store& store, const bridge::Args&) {
  // Counting in a subquery keeps features without any linked pain in the list, with a pain_count
  // of 0; an inner join would drop them. The order_index decides first, and priority only
  // separates features that share one.
  return query_rows_text(store.conn(),
                    "SELECT f.*, (SELECT COUNT(*) FROM feature_pain_links l WHERE l.feature_id = f.id) AS pain_count "
                    "FROM features f WHERE f.deleted_at IS NULL ORDER BY f.order_index ASC, f.priority ASC");
}

Result<Json> features_upsert(bridge::Store& store, const bridge::Args& args) {
  return upsert(store, kFeatures, args);
}

Result<Json> features_delete(bridge::Store& store, const bridge::Args& args) { return soft(store, kFeatures, args); }

Result<Json> features_link_pain(bridge::Store& store, const bridge::Args& args) {
  // The arguments follow the column order, feature first. Both ids are text, so swapping them
  // would not be caught as a type error.
  return null_answer(execute(store.conn(),
                             "INSERT OR IGNORE INTO feature_pain_links (feature_id, pain_id) VALUES (?1, ?2)",
                             {args.text("featureId"), args.text("painId")}));
}

Result<JsonText> features_pains(bridge::Store& store, const bridge::Args& args) {
  // Reads the same link table from the feature's side. No order is requested, so a caller that
  // needs one must sort the rows.
  return query_rows_text(store.conn(),
                    "SELECT p.* FROM pains p JOIN feature_pain_links l ON l.pain_id = p.id "
                    "WHERE l.feature_id = ?1 AND p.deleted_at IS NULL",
                    {args.text("featureId")});
}

// ---- build logs

Result<JsonText> build_logs_list(bridge::Store& store, const bridge::Args&) {
  return query_rows_text(store.conn(), "SELECT * FROM build_logs ORDER BY date DESC");
}

Result<Json> build_logs_get_by_date(bridge::Store& store, const bridge::Args& args) {
  // The date is compared as exact text, so the caller must pass it in the form in which it was
  // stored.
  return query_first_row(store.conn(), "SELECT * FROM build_logs WHERE date = ?1", {args.text("date")});
}

Result<Json> build_logs_upsert(bridge::Store& store, const bridge::Args& args) {
  return by_date(store, kBuildLogs, args);
}

// ---- customers

Result<JsonText> customers_list(bridge::Store& store, const bridge::Args&) {
  return query_rows_text(store.conn(), "SELECT * FROM customers WHERE deleted_at IS NULL ORDER BY created_at DESC");
}

Result<Json> customers_upsert(bridge::Store& store, const bridge::Args& args) {
  return upsert(store, kCustomers, args);
}

Result<Json> customers_delete(bridge::Store& store, const bridge::Args& args) {
  return soft(store, kCustomers, args);
}

// ---- decisions

Result<JsonText> decisions_list(bridge::Store& store, const bridge::Args&) {
  // Decisions of the same date are separated by created_at, the latest first.
  return query_rows_text(store.conn(),
                    "SELECT * FROM decisions WHERE deleted_at IS NULL ORDER BY date DESC, created_at DESC");
}

Result<Json> decisions_upsert(bridge::Store& store, const bridge::Args& args) {
  return upsert(store, kDecisions, args);
}

Result<Json> decisions_delete(bridge::Store& store, const bridge::Args& args) {
  return soft(store, kDecisions, args);
}

// ---- metric snapshots

Result<JsonText> metrics_list(bridge::Store& store, const bridge::Args&) {
  // Oldest first, the reverse of the other lists ordered by date.
  return query_rows_text(store.conn(), "SELECT * FROM metrics_snapshots ORDER BY date ASC");
}

Result<Json> metrics_upsert(bridge::Store& store, const bridge::Args& args) { return by_date(store, kMetrics, args); }

// ---- launch tasks

Result<JsonText> launch_tasks_list(bridge::Store& store, const bridge::Args&) {
  // Tasks are grouped by category, then placed by order_index; when two in a category share an
  // index, the one created earlier comes first.
  return query_rows_text(store.conn(), "SELECT * FROM launch_tasks ORDER BY category ASC, order_index ASC, created_at ASC");
}

Result<Json> launch_tasks_upsert(bridge::Store& store, const bridge::Args& args) {
  return upsert(store, kLaunchTasks, args);
}

Result<Json> launch_tasks_delete(bridge::Store& store, const bridge::Args& args) {
  return hard(store, kLaunchTasks, args);
}

// ---- content calendar

Result<JsonText> content_list(bridge::Store& store, const bridge::Args&) {
  // Entries without a date are placed by created_at, as in the interviews list.
  return query_rows_text(store.conn(), "SELECT * FROM content_calendar ORDER BY COALESCE(date, created_at) DESC");
}

Result<Json> content_upsert(bridge::Store& store, const bridge::Args& args) { return upsert(store, kContent, args); }

Result<Json> content_delete(bridge::Store& store, const bridge::Args& args) { return hard(store, kContent, args); }

// ---- today's focus

Result<JsonText> focus_list(bridge::Store& store, const bridge::Args& args) {
  // Only the items of the one date asked for are returned; equal order_index values fall back to
  // creation order.
  return query_rows_text(store.conn(), "SELECT * FROM today_focus WHERE date = ?1 ORDER BY order_index ASC, created_at ASC",
                    {args.text("date")});
}

Result<Json> focus_upsert(bridge::Store& store, const bridge::Args& args) { return upsert(store, kFocus, args); }

Result<Json> focus_delete(bridge::Store& store, const bridge::Args& args) { return hard(store, kFocus, args); }

// ---- settings

Result<Json> setting_get(bridge::Store& store, const bridge::Args& args) {
  // A missing key, a null value and a failed read all mean "not set" to the pages.
  auto row = query_first_row(store.conn(), "SELECT value FROM settings WHERE key = ?1", {args.text("key")});
  // The error is dropped on purpose here, unlike in the other reads; the object check covers a key
  // that has no row.
  if (!row || !row->is_object()) return Json(nullptr);
  Json value = (*row)["value"];
  // A value stored as a number is also answered as null, so callers get either a string or null.
  return value.is_string() ? value : Json(nullptr);
}

Result<Json> setting_set(bridge::Store& store, const bridge::Args& args) {
  // One statement both creates and replaces: setting a key twice leaves one row with the second
  // value, which excluded.value refers to. ON CONFLICT(key) needs a unique constraint or primary
  // key on that column, and the engine rejects the statement without one.
  return null_answer(execute(store.conn(),
                             "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                             {args.text("key"), args.text("value")}));
}

}  // namespace vantoro::store
