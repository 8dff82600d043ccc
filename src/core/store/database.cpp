// Database file: location, connection settings and the schema script.
#include "store/database.hpp"

#include <cstdlib>
#include <system_error>

#include "identity.hpp"

namespace vantoro::store {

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

std::string sqlite_message(sqlite3* db) {
  return db ? sqlite3_errmsg(db) : "out of memory";
}

namespace {

Result<void> exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string m = err ? err : sqlite_message(db);
    sqlite3_free(err);
    return HostError::sqlite(m);
  }
  return {};
}

}  // namespace

Result<DbPtr> open_database(const std::filesystem::path& path) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  DbPtr db(raw);
  if (rc != SQLITE_OK) return HostError::sqlite(sqlite_message(raw));
  sqlite3_extended_result_codes(raw, 0);
  // A second launch on the same file: wait for its write lock instead of failing at once.
  sqlite3_busy_timeout(raw, 5000);
  for (const char* pragma : {"PRAGMA journal_mode=WAL;", "PRAGMA foreign_keys=ON;", "PRAGMA synchronous=NORMAL;"}) {
    if (auto r = exec(raw, pragma); !r) return r.error();
  }
  if (auto r = exec(raw, kSchemaSql); !r) return r.error();
  return db;
}

Result<std::filesystem::path> resolve_data_dir(const std::optional<std::filesystem::path>& override_dir) {
  std::filesystem::path base;
  if (override_dir) {
    base = *override_dir;
  } else {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
      base = std::filesystem::path(xdg) / identity::kIdentifier;
    } else {
      const char* home = std::getenv("HOME");
      if (!home || !*home) return HostError::msg("app_data_dir: could not find the home directory");
      base = std::filesystem::path(home) / ".local" / "share" / identity::kIdentifier;
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(base, ec);
  if (ec) return HostError::io(ec.message());
  return base;
}

Result<std::filesystem::path> resolve_db_path(const std::optional<std::filesystem::path>& override_dir) {
  auto dir = resolve_data_dir(override_dir);
  if (!dir) return dir.error();
  return *dir / identity::kDatabaseFile;
}

}  // namespace vantoro::store
