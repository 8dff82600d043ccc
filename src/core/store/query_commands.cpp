// Cross-table reads: the customer summary, the recent-activity feed and the search over five tables.
#include "store/query_commands.hpp"

#include <cmath>
#include <cstdint>

#include "store/row.hpp"
#include "store/statement.hpp"

namespace vantoro::store {
namespace {

// The first column of the query's one row, which must be a number.
Result<double> single_number(sqlite3* db, const char* sql) {
  auto st = Statement::prepare(db, sql);
  if (!st) return st.error();
  auto row = st->step();
  if (!row) return row.error();
  if (!*row) return HostError::sqlite("query returned no rows");
  // The type is checked because sqlite3_column_double would quietly turn NULL or text without
  // digits into 0; here that is an error instead.
  switch (sqlite3_column_type(st->get(), 0)) {
    case SQLITE_INTEGER: return static_cast<double>(sqlite3_column_int64(st->get(), 0));
    case SQLITE_FLOAT: return sqlite3_column_double(st->get(), 0);
    default: return HostError::sqlite("invalid column type at index 0: expected a number");
  }
}

// Skips the type check of single_number, since its callers pass COUNT(*) queries, which give one
// integer row even when nothing matches.
Result<std::int64_t> single_count(sqlite3* db, const char* sql) {
  auto st = Statement::prepare(db, sql);
  if (!st) return st.error();
  auto row = st->step();
  if (!row) return row.error();
  if (!*row) return HostError::sqlite("query returned no rows");
  return static_cast<std::int64_t>(sqlite3_column_int64(st->get(), 0));
}

}  // namespace

// Runs the queries one after another and returns the first error, so the answer has all its fields
// or is not given.
Result<Json> stats_summary(bridge::Store& store, const bridge::Args&) {
  // All four run under the one lock hold the caller has, so they describe the same state.
  sqlite3* db = store.conn();
  auto waitlist = single_count(db, "SELECT COUNT(*) FROM customers WHERE stage = 'waitlist' AND deleted_at IS NULL");
  if (!waitlist) return waitlist.error();
  auto trial = single_count(db, "SELECT COUNT(*) FROM customers WHERE stage = 'trial' AND deleted_at IS NULL");
  if (!trial) return trial.error();
  auto paying = single_count(db, "SELECT COUNT(*) FROM customers WHERE stage = 'paying' AND deleted_at IS NULL");
  if (!paying) return paying.error();
  // SUM over no rows is NULL, which single_number refuses; COALESCE makes it 0 when there are no
  // paying customers.
  auto mrr = single_number(db, "SELECT COALESCE(SUM(mrr),0) FROM customers WHERE stage = 'paying' AND deleted_at IS NULL");
  if (!mrr) return mrr.error();
  Json out = Json::object();
  out["waitlist"] = *waitlist;
  out["trial"] = *trial;
  out["paying"] = *paying;
  // JSON has no infinity, so a sum that overflowed a double is answered as null.
  out["mrr"] = std::isfinite(*mrr) ? Json(*mrr) : Json(nullptr);
  return out;
}

Result<Json> recent_activity(bridge::Store& store, const bridge::Args& args) {
  // A negative limit is the engine's "no limit".
  const std::int64_t limit = args.opt_i64("limit").value_or(5);
  // ORDER BY and LIMIT apply to the whole union: with the default 5 the answer is the five newest
  // entries across the three tables, not five from each. The branches must keep the same columns
  // in the same order, because UNION ALL matches them by position.
  return query_rows(store.conn(),
                    "SELECT 'interview' AS kind, id, agent_name AS title, created_at FROM interviews "
                    "WHERE deleted_at IS NULL "
                    "UNION ALL SELECT 'build_log' AS kind, id, date AS title, created_at FROM build_logs "
                    "UNION ALL SELECT 'decision' AS kind, id, summary AS title, created_at FROM decisions "
                    "WHERE deleted_at IS NULL "
                    "ORDER BY created_at DESC LIMIT ?1",
                    {limit});
}

Result<Json> search_all(bridge::Store& store, const bridge::Args& args) {
  // The query's own % and _ stay wildcards; it is bound, so it can never change the statement.
  const std::string pattern = "%" + args.text("query") + "%";
  // The 50 rows are a cap on all five branches together, and without an ORDER BY no order is
  // promised. An empty query gives the pattern "%%", which matches any text that is not NULL. A
  // NULL column makes its own LIKE NULL, but the row is still found when another column in the OR
  // matches.
  return query_rows(
      store.conn(),
      "SELECT 'interview' AS kind, id, agent_name AS title, brokerage AS subtitle FROM interviews "
      "WHERE deleted_at IS NULL AND (agent_name LIKE ?1 OR brokerage LIKE ?1 OR raw_transcript LIKE ?1 OR notes LIKE ?1) "
      "UNION ALL SELECT 'pain' AS kind, id, description AS title, NULL AS subtitle FROM pains "
      "WHERE deleted_at IS NULL AND description LIKE ?1 "
      "UNION ALL SELECT 'feature' AS kind, id, name AS title, status AS subtitle FROM features "
      "WHERE deleted_at IS NULL AND (name LIKE ?1 OR description LIKE ?1) "
      "UNION ALL SELECT 'customer' AS kind, id, name AS title, company AS subtitle FROM customers "
      "WHERE deleted_at IS NULL AND (name LIKE ?1 OR email LIKE ?1 OR company LIKE ?1) "
      "UNION ALL SELECT 'decision' AS kind, id, summary AS title, date AS subtitle FROM decisions "
      "WHERE deleted_at IS NULL AND (summary LIKE ?1 OR reasoning LIKE ?1) "
      "LIMIT 50",
      {pattern});
}

}  // namespace vantoro::store
