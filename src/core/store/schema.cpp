// The schema's migrations and the runner that applies them under PRAGMA user_version.
#include "store/schema.hpp"

#include <string>

#include "store/database.hpp"
#include "store/statement.hpp"

namespace vantoro::store {

// Brings a database file from the schema version it holds up to a requested one. migrate reads the
// stored version, walks kMigrations in ascending order and hands each missing step to apply, which
// runs the step's SQL and the version bump as one transaction. The file's own user_version is the
// only record of progress, so a run that stops halfway resumes after the last committed step. Both
// migrate and apply use schema_version and check_not_newer: once before any write, then again
// under the write lock.
const char* const kSchemaSql = R"SQL(
CREATE TABLE IF NOT EXISTS interviews (
  id TEXT PRIMARY KEY,
  agent_name TEXT NOT NULL,
  brokerage TEXT,
  years_experience INTEGER,
  date TEXT,
  raw_transcript TEXT,
  status TEXT NOT NULL DEFAULT 'raw',
  extracted_pains_json TEXT,
  tools_used_json TEXT,
  willingness_to_pay REAL,
  notable_quotes_json TEXT,
  notes TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  deleted_at TEXT
);
CREATE TABLE IF NOT EXISTS pains (
  id TEXT PRIMARY KEY,
  description TEXT NOT NULL,
  frequency_count INTEGER NOT NULL DEFAULT 0,
  priority INTEGER NOT NULL DEFAULT 3,
  notes TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  deleted_at TEXT
);
CREATE TABLE IF NOT EXISTS pain_interview_links (
  pain_id TEXT NOT NULL REFERENCES pains(id) ON DELETE CASCADE,
  interview_id TEXT NOT NULL REFERENCES interviews(id) ON DELETE CASCADE,
  PRIMARY KEY (pain_id, interview_id)
);
CREATE TABLE IF NOT EXISTS features (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  description TEXT,
  status TEXT NOT NULL DEFAULT 'idea',
  priority INTEGER NOT NULL DEFAULT 3,
  effort_estimate TEXT,
  effort_actual TEXT,
  notes TEXT,
  order_index INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  deleted_at TEXT
);
CREATE TABLE IF NOT EXISTS feature_pain_links (
  feature_id TEXT NOT NULL REFERENCES features(id) ON DELETE CASCADE,
  pain_id TEXT NOT NULL REFERENCES pains(id) ON DELETE CASCADE,
  PRIMARY KEY (feature_id, pain_id)
);
CREATE TABLE IF NOT EXISTS build_logs (
  id TEXT PRIMARY KEY,
  date TEXT NOT NULL UNIQUE,
  raw_content TEXT,
  structured_content_json TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS customers (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  email TEXT,
  company TEXT,
  stage TEXT NOT NULL DEFAULT 'waitlist',
  plan TEXT,
  mrr REAL NOT NULL DEFAULT 0,
  health TEXT NOT NULL DEFAULT 'green',
  last_contact TEXT,
  notes TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  deleted_at TEXT
);
CREATE TABLE IF NOT EXISTS decisions (
  id TEXT PRIMARY KEY,
  date TEXT NOT NULL,
  summary TEXT NOT NULL,
  reasoning TEXT,
  tags_json TEXT,
  related_ids_json TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  deleted_at TEXT
);
CREATE TABLE IF NOT EXISTS metrics_snapshots (
  id TEXT PRIMARY KEY,
  date TEXT NOT NULL UNIQUE,
  mrr REAL NOT NULL DEFAULT 0,
  paying_customers INTEGER NOT NULL DEFAULT 0,
  trial_customers INTEGER NOT NULL DEFAULT 0,
  waitlist_count INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS launch_tasks (
  id TEXT PRIMARY KEY,
  category TEXT NOT NULL,
  task TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'todo',
  due_date TEXT,
  notes TEXT,
  order_index INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS content_calendar (
  id TEXT PRIMARY KEY,
  date TEXT,
  platform TEXT NOT NULL,
  title TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'idea',
  link TEXT,
  notes TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS today_focus (
  id TEXT PRIMARY KEY,
  date TEXT NOT NULL,
  task TEXT NOT NULL,
  completed INTEGER NOT NULL DEFAULT 0,
  order_index INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS settings (
  key TEXT PRIMARY KEY,
  value TEXT
);
CREATE TABLE IF NOT EXISTS schedule_events (
  id TEXT PRIMARY KEY,
  title TEXT NOT NULL,
  description TEXT,
  kind TEXT NOT NULL DEFAULT 'event',
  color TEXT,
  start_iso TEXT NOT NULL,
  end_iso TEXT,
  all_day INTEGER NOT NULL DEFAULT 0,
  recurrence TEXT NOT NULL DEFAULT 'none',
  notify_before_min INTEGER NOT NULL DEFAULT 0,
  full_screen INTEGER NOT NULL DEFAULT 0,
  os_notify INTEGER NOT NULL DEFAULT 1,
  last_fired_iso TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_schedule_events_start ON schedule_events(start_iso);
CREATE INDEX IF NOT EXISTS idx_schedule_events_kind ON schedule_events(kind);
CREATE INDEX IF NOT EXISTS idx_interviews_status ON interviews(status) WHERE deleted_at IS NULL;
CREATE INDEX IF NOT EXISTS idx_customers_stage ON customers(stage) WHERE deleted_at IS NULL;
CREATE INDEX IF NOT EXISTS idx_features_status ON features(status) WHERE deleted_at IS NULL;
CREATE INDEX IF NOT EXISTS idx_build_logs_date ON build_logs(date);
CREATE INDEX IF NOT EXISTS idx_today_focus_date ON today_focus(date);
CREATE INDEX IF NOT EXISTS idx_content_calendar_date ON content_calendar(date);
)SQL";

namespace {

// pains_list counts each pain's features; without this the link table is scanned once per pain.
constexpr const char* kPainLinkIndexSql = "CREATE INDEX idx_feature_pain_links_pain ON feature_pain_links(pain_id);";

// recent_activity merges the three newest-first; with these each side stops after its first rows
// instead of sorting the whole table (150k rows: 108 ms to 1 ms).
constexpr const char* kCreatedAtIndexSql =
    "CREATE INDEX idx_interviews_created ON interviews(created_at) WHERE deleted_at IS NULL;\n"
    "CREATE INDEX idx_build_logs_created ON build_logs(created_at);\n"
    "CREATE INDEX idx_decisions_created ON decisions(created_at) WHERE deleted_at IS NULL;\n";

// The interview list's own order: read straight off this index, the list skips sorting every
// transcript in memory, and the 50,000-row summaries come back in index order too.
constexpr const char* kInterviewOrderIndexSql =
    "CREATE INDEX idx_interviews_newest ON interviews(COALESCE(date, created_at)) WHERE deleted_at IS NULL;";

// Versions must rise from entry to entry, since migrate stops at the first one above its target
// and latest_schema_version reads the last. A file already past a version never runs that entry
// again, so a schema change needs a new entry at the end; an edit to an old one reaches only files
// still below it.
constexpr Migration kMigrations[] = {
    {1, kSchemaSql},
    {2, kPainLinkIndexSql},
    {3, kCreatedAtIndexSql},
    {4, kInterviewOrderIndexSql},
};

// One step: the version is read again inside the write transaction, so two processes opening
// the same old file never both run it.
Result<void> apply(sqlite3* db, const Migration& m) {
  // IMMEDIATE takes the write lock now rather than at the first write, so no other connection can
  // change the version between the check below and the commit. If the lock cannot be had, no
  // transaction is open and there is nothing to roll back.
  if (auto r = run_script(db, "BEGIN IMMEDIATE"); !r) return r;
  // The lambda gathers every early exit into one result, so each path after BEGIN reaches the
  // COMMIT or ROLLBACK below.
  Result<void> done = [&]() -> Result<void> {
    auto v = schema_version(db);
    if (!v) return v.error();
    if (auto r = check_not_newer(*v); !r) return r;
    // Another process got here first: success with nothing done, and the COMMIT closes an empty
    // transaction. Without this check steps 2 to 4 would fail, as their CREATE INDEX has no IF NOT
    // EXISTS.
    if (*v >= m.version) return {};
    if (auto r = run_script(db, m.sql); !r) return r;
    return run_script(db, ("PRAGMA user_version = " + std::to_string(m.version)).c_str());
  }();
  if (done) done = run_script(db, "COMMIT");
  // Also reached when COMMIT itself fails. The rollback's own result is dropped so that the caller
  // sees the first error.
  if (!done) (void)run_script(db, "ROLLBACK");
  return done;
}

}  // namespace

std::span<const Migration> migrations() { return kMigrations; }

int latest_schema_version() { return std::end(kMigrations)[-1].version; }

Result<int> schema_version(sqlite3* db, const char* schema) {
  // The schema name is an identifier, which cannot be bound as a parameter, so it is quoted into
  // the SQL.
  auto st = Statement::prepare(db, std::string("PRAGMA \"") + schema + "\".user_version");
  if (!st) return st.error();
  auto row = st->step();
  if (!row) return row.error();
  return *row ? sqlite3_column_int(st->get(), 0) : 0;
}

Result<void> check_not_newer(int version) {
  // With 4 as the latest version, 0 to 4 pass and 5 is refused.
  if (version <= latest_schema_version()) return {};
  return HostError::msg("this database was made by a newer version of Vantoro (schema version " +
                        std::to_string(version) + "; this version reads up to " +
                        std::to_string(latest_schema_version()) + ")");
}

Result<void> migrate(sqlite3* db, int target) {
  // Zero or a negative target means the latest. A target below the file's version changes nothing,
  // as there are no downward steps.
  if (target <= 0) target = latest_schema_version();
  auto current = schema_version(db);
  if (!current) return current.error();
  if (auto r = check_not_newer(*current); !r) return r;
  for (const Migration& m : kMigrations) {
    // A file at version 2 with the default target skips steps 1 and 2, then runs 3 and 4. The
    // version read above is not refreshed in this loop; apply checks the current one for itself.
    if (m.version <= *current) continue;
    if (m.version > target) break;
    if (auto r = apply(db, m); !r) return r;
  }
  return {};
}

}  // namespace vantoro::store
