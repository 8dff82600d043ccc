// The database file: settings, the schema script, reopening, cascades and constraint messages.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "store/database.hpp"
#include "store/schema.hpp"
#include "test_support.hpp"

namespace vantoro::testing {
namespace {

namespace fs = std::filesystem;

// Runs one statement and returns its rows as text, with an SQL null spelt NULL. A statement that
// fails to prepare is reported and gives no rows. Callers that read [0][0] straight away rely on
// the query returning at least one row.
std::vector<std::vector<std::string>> query(sqlite3* db, const std::string& sql) {
  std::vector<std::vector<std::string>> rows;
  sqlite3_stmt* st = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
      // SQLite converts the value to text, so integers compare as "1" or "0". The pointer lasts
      // only until the next step or finalize, hence the copy into a std::string.
      auto t = sqlite3_column_text(st, i);
      row.push_back(t ? reinterpret_cast<const char*>(t) : "NULL");
    }
    rows.push_back(row);
  }
  // A statement left open would keep sqlite3_close from closing the raw handles some tests use.
  sqlite3_finalize(st);
  return rows;
}

// Runs one or more statements and returns an empty string on success, so a check against "" prints
// the engine's message when it fails.
std::string exec_error(sqlite3* db, const std::string& sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK) return "";
  std::string m = err ? err : "";
  // SQLite allocated the message, so it goes back through sqlite3_free, after the copy has been
  // taken.
  sqlite3_free(err);
  return m;
}

// One line per schema object, as type|name|table|sql. Sorting by type and name makes two dumps
// comparable whatever order the objects were created in. Automatic indexes have no SQL and show
// NULL there.
std::string schema_dump(sqlite3* db) {
  std::string out;
  for (auto& r : query(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"))
    out += r[0] + "|" + r[1] + "|" + r[2] + "|" + r[3] + "\n";
  return out;
}

TEST(Database, NewFileGetsSettingsTablesAndIndexes) {
  TempDir dir;
  auto db = store::open_database(dir.path() / "vantoro.db");
  ASSERT_TRUE(db.ok()) << db.error().display();
  sqlite3* c = db->get();
  EXPECT_EQ(query(c, "PRAGMA journal_mode")[0][0], "wal");
  // foreign_keys and synchronous belong to the connection and are not stored in the file, so they
  // have to be asked of the handle that open_database returned. The WAL journal mode, in contrast,
  // stays with the file.
  EXPECT_EQ(query(c, "PRAGMA foreign_keys")[0][0], "1");
  EXPECT_EQ(query(c, "PRAGMA synchronous")[0][0], "1");  // NORMAL

  std::vector<std::string> tables;
  // Ordering by rowid lists the tables as the schema created them, so the expected list pins the
  // creation order as well as the names.
  for (auto& r : query(c, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid")) tables.push_back(r[0]);
  EXPECT_EQ(tables, (std::vector<std::string>{"interviews", "pains", "pain_interview_links", "features",
                                              "feature_pain_links", "build_logs", "customers", "decisions",
                                              "metrics_snapshots", "launch_tasks", "content_calendar", "today_focus",
                                              "settings", "schedule_events"}));

  std::map<std::string, std::string> indexes;
  // Indexes that SQLite makes itself for PRIMARY KEY and UNIQUE have a null sql; leaving them out
  // keeps the count to those the schema names.
  for (auto& r : query(c, "SELECT name, sql FROM sqlite_master WHERE type='index' AND sql IS NOT NULL"))
    indexes[r[0]] = r[1];
  // A new named index in the schema must be counted here, and also in the list of additions in the
  // unversioned-file test if that old file lacks it.
  EXPECT_EQ(indexes.size(), 13u);
  EXPECT_EQ(query(c, "SELECT group_concat(name) FROM pragma_index_info('idx_feature_pain_links_pain')")[0][0], "pain_id");
  // Reading a missing name from the map yields an empty string, so an absent index fails this
  // check instead of crashing the test.
  EXPECT_NE(indexes["idx_feature_pain_links_pain"].find("ON feature_pain_links(pain_id)"), std::string::npos);
  EXPECT_EQ(query(c, "PRAGMA user_version")[0][0], std::to_string(store::latest_schema_version()));
  // These are partial indexes: they hold just the rows that are not soft-deleted, and a query must
  // carry the same condition for SQLite to use them.
  EXPECT_NE(indexes["idx_interviews_status"].find("WHERE deleted_at IS NULL"), std::string::npos);
  EXPECT_NE(indexes["idx_customers_stage"].find("WHERE deleted_at IS NULL"), std::string::npos);
  EXPECT_NE(indexes["idx_features_status"].find("WHERE deleted_at IS NULL"), std::string::npos);
  // build_logs has no deleted_at column, so its date index has no condition to carry.
  EXPECT_EQ(indexes["idx_build_logs_date"].find("WHERE"), std::string::npos);
  // The newest-first merge of recent activity reads these; the soft-deleted never count.
  EXPECT_NE(indexes["idx_interviews_created"].find("(created_at) WHERE deleted_at IS NULL"), std::string::npos);
  EXPECT_NE(indexes["idx_decisions_created"].find("(created_at) WHERE deleted_at IS NULL"), std::string::npos);
  EXPECT_NE(indexes["idx_build_logs_created"].find("ON build_logs(created_at)"), std::string::npos);
  for (auto& [name, tbl] : std::map<std::string, std::string>{{"idx_schedule_events_start", "schedule_events"},
                                                             {"idx_schedule_events_kind", "schedule_events"},
                                                             {"idx_today_focus_date", "today_focus"},
                                                             {"idx_content_calendar_date", "content_calendar"}}) {
    ASSERT_TRUE(indexes.count(name)) << name;
    EXPECT_NE(indexes[name].find(tbl), std::string::npos) << name;
  }
}

// Column name, declared type, not-null, default, primary-key position: one row per column.
TEST(Database, ColumnsFollowTheSchemaOrderTypesAndDefaults) {
  TempDir dir;
  auto db = store::open_database(dir.path() / "vantoro.db");
  ASSERT_TRUE(db.ok());
  struct Case {
    const char* table;
    const char* expected;  // name:type:notnull:default;...
  } cases[] = {
      {"interviews",
       "id:TEXT:0:NULL;agent_name:TEXT:1:NULL;brokerage:TEXT:0:NULL;years_experience:INTEGER:0:NULL;date:TEXT:0:NULL;"
       "raw_transcript:TEXT:0:NULL;status:TEXT:1:'raw';extracted_pains_json:TEXT:0:NULL;tools_used_json:TEXT:0:NULL;"
       "willingness_to_pay:REAL:0:NULL;notable_quotes_json:TEXT:0:NULL;notes:TEXT:0:NULL;created_at:TEXT:1:NULL;"
       "updated_at:TEXT:1:NULL;deleted_at:TEXT:0:NULL;"},
      {"pains",
       "id:TEXT:0:NULL;description:TEXT:1:NULL;frequency_count:INTEGER:1:0;priority:INTEGER:1:3;notes:TEXT:0:NULL;"
       "created_at:TEXT:1:NULL;updated_at:TEXT:1:NULL;deleted_at:TEXT:0:NULL;"},
      {"pain_interview_links", "pain_id:TEXT:1:NULL;interview_id:TEXT:1:NULL;"},
      {"features",
       "id:TEXT:0:NULL;name:TEXT:1:NULL;description:TEXT:0:NULL;status:TEXT:1:'idea';priority:INTEGER:1:3;"
       "effort_estimate:TEXT:0:NULL;effort_actual:TEXT:0:NULL;notes:TEXT:0:NULL;order_index:INTEGER:1:0;"
       "created_at:TEXT:1:NULL;updated_at:TEXT:1:NULL;deleted_at:TEXT:0:NULL;"},
      {"feature_pain_links", "feature_id:TEXT:1:NULL;pain_id:TEXT:1:NULL;"},
      {"build_logs",
       "id:TEXT:0:NULL;date:TEXT:1:NULL;raw_content:TEXT:0:NULL;structured_content_json:TEXT:0:NULL;"
       "created_at:TEXT:1:NULL;updated_at:TEXT:1:NULL;"},
      {"customers",
       "id:TEXT:0:NULL;name:TEXT:1:NULL;email:TEXT:0:NULL;company:TEXT:0:NULL;stage:TEXT:1:'waitlist';"
       "plan:TEXT:0:NULL;mrr:REAL:1:0;health:TEXT:1:'green';last_contact:TEXT:0:NULL;notes:TEXT:0:NULL;"
       "created_at:TEXT:1:NULL;updated_at:TEXT:1:NULL;deleted_at:TEXT:0:NULL;"},
      {"decisions",
       "id:TEXT:0:NULL;date:TEXT:1:NULL;summary:TEXT:1:NULL;reasoning:TEXT:0:NULL;tags_json:TEXT:0:NULL;"
       "related_ids_json:TEXT:0:NULL;created_at:TEXT:1:NULL;updated_at:TEXT:1:NULL;deleted_at:TEXT:0:NULL;"},
      {"metrics_snapshots",
       "id:TEXT:0:NULL;date:TEXT:1:NULL;mrr:REAL:1:0;paying_customers:INTEGER:1:0;trial_customers:INTEGER:1:0;"
       "waitlist_count:INTEGER:1:0;created_at:TEXT:1:NULL;"},
      {"launch_tasks",
       "id:TEXT:0:NULL;category:TEXT:1:NULL;task:TEXT:1:NULL;status:TEXT:1:'todo';due_date:TEXT:0:NULL;"
       "notes:TEXT:0:NULL;order_index:INTEGER:1:0;created_at:TEXT:1:NULL;updated_at:TEXT:1:NULL;"},
      {"content_calendar",
       "id:TEXT:0:NULL;date:TEXT:0:NULL;platform:TEXT:1:NULL;title:TEXT:1:NULL;status:TEXT:1:'idea';"
       "link:TEXT:0:NULL;notes:TEXT:0:NULL;created_at:TEXT:1:NULL;updated_at:TEXT:1:NULL;"},
      {"today_focus",
       "id:TEXT:0:NULL;date:TEXT:1:NULL;task:TEXT:1:NULL;completed:INTEGER:1:0;order_index:INTEGER:1:0;"
       "created_at:TEXT:1:NULL;updated_at:TEXT:1:NULL;"},
      {"settings", "key:TEXT:0:NULL;value:TEXT:0:NULL;"},
      {"schedule_events",
       "id:TEXT:0:NULL;title:TEXT:1:NULL;description:TEXT:0:NULL;kind:TEXT:1:'event';color:TEXT:0:NULL;"
       "start_iso:TEXT:1:NULL;end_iso:TEXT:0:NULL;all_day:INTEGER:1:0;recurrence:TEXT:1:'none';"
       "notify_before_min:INTEGER:1:0;full_screen:INTEGER:1:0;os_notify:INTEGER:1:1;last_fired_iso:TEXT:0:NULL;"
       "created_at:TEXT:1:NULL;updated_at:TEXT:1:NULL;"},
  };
  for (const auto& c : cases) {
    std::string got;
    // r[0] is the column's position, which the order of the joined string already tests. r[5], the
    // primary-key position, is left to the checks after the loop.
    for (auto& r : query(db->get(), std::string("PRAGMA table_info(") + c.table + ")"))
      got += r[1] + ":" + r[2] + ":" + r[3] + ":" + r[4] + ";";
    EXPECT_EQ(got, c.expected) << c.table;
  }
  // Primary keys: id everywhere, key for settings, the pair for the link tables.
  EXPECT_EQ(query(db->get(), "SELECT group_concat(name) FROM pragma_table_info('pain_interview_links') WHERE pk>0")[0][0],
            "pain_id,interview_id");
  // pk counts from 1 within the key, so pk=1 finds the first key column and pk>0 finds the whole
  // key of a link table.
  EXPECT_EQ(query(db->get(), "SELECT name FROM pragma_table_info('settings') WHERE pk=1")[0][0], "key");
}

// Opening runs the schema code again on a file that is already current; both the schema text and a
// stored row have to come through unchanged.
TEST(Database, ReopeningChangesNothing) {
  TempDir dir;
  auto path = dir.path() / "vantoro.db";
  std::string before;
  {
    auto db = store::open_database(path);
    ASSERT_TRUE(db.ok());
    ASSERT_EQ(exec_error(db->get(), "INSERT INTO settings(key,value) VALUES('k','v')"), "");
    // Taken inside the block, whose end releases the first handle before the file is opened again.
    before = schema_dump(db->get());
  }
  auto db = store::open_database(path);
  ASSERT_TRUE(db.ok());
  EXPECT_EQ(schema_dump(db->get()), before);
  EXPECT_EQ(query(db->get(), "SELECT value FROM settings WHERE key='k'")[0][0], "v");
}

// These are real DELETE statements, not the soft delete that sets deleted_at, so the foreign-key
// cascade is what removes the links.
TEST(Database, DeletingAPainOrInterviewCascadesToTheLinkTables) {
  TempDir dir;
  auto db = store::open_database(dir.path() / "vantoro.db");
  ASSERT_TRUE(db.ok());
  sqlite3* c = db->get();
  // The links start as p1-i1 and p2-i2 for interviews, and f1-p1 and f1-p2 for features. The
  // parent rows come first because foreign keys are checked as the links are inserted.
  ASSERT_EQ(exec_error(c,
                       "INSERT INTO interviews(id,agent_name,created_at,updated_at) VALUES('i1','A','t','t'),('i2','B','t','t');"
                       "INSERT INTO pains(id,description,created_at,updated_at) VALUES('p1','slow','t','t'),('p2','x','t','t');"
                       "INSERT INTO features(id,name,created_at,updated_at) VALUES('f1','F','t','t');"
                       "INSERT INTO pain_interview_links VALUES('p1','i1'),('p2','i2');"
                       "INSERT INTO feature_pain_links VALUES('f1','p1'),('f1','p2');"),
            "");
  ASSERT_EQ(exec_error(c, "DELETE FROM pains WHERE id='p1'"), "");
  EXPECT_EQ(query(c, "SELECT count(*) FROM pain_interview_links WHERE pain_id='p1'")[0][0], "0");
  EXPECT_EQ(query(c, "SELECT count(*) FROM feature_pain_links WHERE pain_id='p1'")[0][0], "0");
  ASSERT_EQ(exec_error(c, "DELETE FROM interviews WHERE id='i2'"), "");
  // The p1 delete took p1-i1 and the i2 delete took p2-i2, so no interview link is left.
  EXPECT_EQ(query(c, "SELECT count(*) FROM pain_interview_links")[0][0], "0");
  // f1-p2 stays, since neither the feature f1 nor the pain p2 was deleted.
  EXPECT_EQ(query(c, "SELECT count(*) FROM feature_pain_links")[0][0], "1");
  // Foreign keys are enforced: a link to a missing pain is refused.
  EXPECT_EQ(exec_error(c, "INSERT INTO feature_pain_links VALUES('f1','nope')"), "FOREIGN KEY constraint failed");
}

// The expected texts are SQLite's own and contain table.column, so renaming a column or moving a
// constraint changes what these inserts report.
TEST(Database, ConstraintFailuresNameTheTableAndColumn) {
  TempDir dir;
  auto db = store::open_database(dir.path() / "vantoro.db");
  ASSERT_TRUE(db.ok());
  sqlite3* c = db->get();
  // agent_name is left out and has no default, so the NOT NULL check is what stops the row.
  EXPECT_EQ(exec_error(c, "INSERT INTO interviews(id,created_at,updated_at) VALUES('i','t','t')"),
            "NOT NULL constraint failed: interviews.agent_name");
  ASSERT_EQ(exec_error(c, "INSERT INTO build_logs(id,date,created_at,updated_at) VALUES('a','2025-01-01','t','t')"), "");
  // The id differs from the first row's, which leaves the repeated date as the one collision:
  // build_logs holds one row per date.
  EXPECT_EQ(exec_error(c, "INSERT INTO build_logs(id,date,created_at,updated_at) VALUES('b','2025-01-01','t','t')"),
            "UNIQUE constraint failed: build_logs.date");
  // The same rule of one row per date holds for snapshots. This table has no updated_at column, so
  // the insert names one column fewer.
  ASSERT_EQ(exec_error(c, "INSERT INTO metrics_snapshots(id,date,created_at) VALUES('a','2025-01-01','t')"), "");
  EXPECT_EQ(exec_error(c, "INSERT INTO metrics_snapshots(id,date,created_at) VALUES('b','2025-01-01','t')"),
            "UNIQUE constraint failed: metrics_snapshots.date");
}

TEST(Database, FilesThatAreNotDatabasesFailWithTheEngineMessage) {
  TempDir dir;
  auto garbage = dir.path() / "garbage.db";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is opened as a database.
  std::ofstream(garbage) << std::string(4096, 'x');
  auto r = store::open_database(garbage);
  ASSERT_FALSE(r.ok());
  // SQLite reads the file header lazily, so garbage is found on first use of the handle rather
  // than on opening it. That later failure still has to come back as an error from open_database.
  EXPECT_EQ(r.error().display(), "database error: file is not a database");

  auto folder = dir.path() / "folder.db";
  std::filesystem::create_directory(folder);
  auto r2 = store::open_database(folder);
  ASSERT_FALSE(r2.ok());
  // For a folder the kind alone is checked, not the wording.
  EXPECT_EQ(r2.error().kind, ErrorKind::Sqlite);
}

// Goes from this source file up two levels, then down to fixtures/store. It uses the path the
// compiler was given, so the sources must still be there when the tests run.
const fs::path kFixtures = fs::path(__FILE__).parent_path().parent_path() / "fixtures" / "store";

// Binary mode keeps the bytes as they are, which the exact before-and-after comparison needs. A
// file that cannot be opened reads as an empty string.
std::string read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The file a build from before versioning left: its schema script and rows, in the journal
// mode it used, user_version still 0.
void make_unversioned(const fs::path& path) {
  // The plain SQLite call is used because open_database would bring the file to a newer schema
  // version at once.
  sqlite3* raw = nullptr;
  // ASSERT macros return from the enclosing function, which is why this helper returns void. A
  // failure here leaves the helper, not the test that called it.
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  EXPECT_EQ(exec_error(raw, "PRAGMA journal_mode=WAL;"), "");
  EXPECT_EQ(exec_error(raw, read_bytes(kFixtures / "unversioned.sql")), "");
  sqlite3_close(raw);
}

TEST(Schema, AnUnversionedFileIsBroughtToTheLatestVersionWithItsData) {
  TempDir dir;
  auto path = dir.path() / "vantoro.db";
  make_unversioned(path);
  std::string rows_before;
  std::string tables_before;
  {
    // The state before the upgrade is read through a raw handle as well, and that handle is closed
    // before open_database takes over the file.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    EXPECT_EQ(query(raw, "PRAGMA user_version")[0][0], "0");
    tables_before = schema_dump(raw);
    // interviews has 15 columns and pains gives 8, so seven zeros pad the second half, as UNION
    // ALL needs equal counts. A column added to interviews would need another zero here and in the
    // matching query after the upgrade.
    for (auto& r : query(raw, "SELECT * FROM interviews UNION ALL SELECT id, description, frequency_count, priority, "
                               "notes, created_at, updated_at, deleted_at, 0, 0, 0, 0, 0, 0, 0 FROM pains"))
      for (auto& v : r) rows_before += v + "|";
    sqlite3_close(raw);
  }
  auto db = store::open_database(path);
  ASSERT_TRUE(db.ok()) << db.error().display();
  sqlite3* c = db->get();
  EXPECT_EQ(query(c, "PRAGMA user_version")[0][0], std::to_string(store::latest_schema_version()));
  std::string rows_after;
  for (auto& r : query(c, "SELECT * FROM interviews UNION ALL SELECT id, description, frequency_count, priority, "
                          "notes, created_at, updated_at, deleted_at, 0, 0, 0, 0, 0, 0, 0 FROM pains"))
    for (auto& v : r) rows_after += v + "|";
  // Both strings join the values in the order the query returned them, so a changed, lost or
  // reordered row shows up as a difference.
  EXPECT_EQ(rows_after, rows_before);
  EXPECT_NE(rows_after.find("ü and 日本 survive"), std::string::npos);
  // The remaining tables are checked for having kept at least one row, not value by value.
  for (const char* table : {"pain_interview_links", "features", "feature_pain_links", "build_logs", "customers",
                            "decisions", "metrics_snapshots", "launch_tasks", "content_calendar", "today_focus",
                            "schedule_events"})
    EXPECT_NE(query(c, std::string("SELECT count(*) FROM ") + table)[0][0], "0") << table;
  EXPECT_EQ(query(c, "SELECT count(*) FROM settings")[0][0], "2");
  // What was there is unchanged; the new indexes are the only additions.
  std::string after = schema_dump(c);
  // Each entry is a whole line in the format of schema_dump, with its line break. A later schema
  // step that adds objects has to add its lines here, spelt exactly as in its SQL.
  for (const std::string added : {
           "index|idx_feature_pain_links_pain|feature_pain_links|CREATE INDEX idx_feature_pain_links_pain ON "
           "feature_pain_links(pain_id)\n",
           "index|idx_interviews_created|interviews|CREATE INDEX idx_interviews_created ON interviews(created_at) "
           "WHERE deleted_at IS NULL\n",
           "index|idx_build_logs_created|build_logs|CREATE INDEX idx_build_logs_created ON build_logs(created_at)\n",
           "index|idx_decisions_created|decisions|CREATE INDEX idx_decisions_created ON decisions(created_at) "
           "WHERE deleted_at IS NULL\n",
           "index|idx_interviews_newest|interviews|CREATE INDEX idx_interviews_newest ON "
           "interviews(COALESCE(date, created_at)) WHERE deleted_at IS NULL\n",
       }) {
    // This must stop the test when the line is missing: erase at npos would throw.
    ASSERT_NE(after.find(added), std::string::npos) << after;
    after.erase(after.find(added), added.size());
  }
  // With the known additions cut out, the rest has to equal the old dump, so a change to an
  // existing table or index fails here.
  EXPECT_EQ(after, tables_before);
  EXPECT_EQ(query(c, "PRAGMA integrity_check")[0][0], "ok");
  // foreign_key_check returns a row for each broken reference, so no rows means that the links
  // still match.
  EXPECT_EQ(query(c, "PRAGMA foreign_key_check").size(), 0u);
}

// The file is given a version one above the latest and a settings table with an extra column. The
// refusal has to come before anything is written to it.
TEST(Schema, AFileFromANewerVersionIsRefusedAndLeftAsItWas) {
  TempDir dir;
  auto path = dir.path() / "vantoro.db";
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    // Rollback-journal mode, as a newer build might have chosen: opening must not switch it.
    EXPECT_EQ(exec_error(raw, "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT, scope TEXT);"
                              "INSERT INTO settings VALUES ('k', 'v', 'all');"
                              "PRAGMA user_version = " + std::to_string(store::latest_schema_version() + 1)),
              "");
    sqlite3_close(raw);
  }
  // Read after the raw handle is closed, so the bytes are the finished file.
  const std::string before = read_bytes(path);
  auto db = store::open_database(path);
  ASSERT_FALSE(db.ok());
  EXPECT_EQ(db.error().display(), "this database was made by a newer version of Vantoro (schema version " +
                                      std::to_string(store::latest_schema_version() + 1) +
                                      "; this version reads up to " +
                                      std::to_string(store::latest_schema_version()) + ")");
  // Even a switch to WAL would show here, since SQLite records the journal mode in the file
  // header.
  EXPECT_EQ(read_bytes(path), before);
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir.path())) files.push_back(e.path().filename().string());
  // No -wal, -shm or journal file may be left beside the database.
  EXPECT_EQ(files, std::vector<std::string>{"vantoro.db"});
}

// Builds a file at version 1, blocks the following step, then checks that the failed upgrade left
// neither a new version number nor a new index.
TEST(Schema, AFailingStepLeavesTheFileAtTheVersionBeforeIt) {
  TempDir dir;
  auto path = dir.path() / "vantoro.db";
  // The second argument stops the upgrade at version 1. The returned handle is a temporary and is
  // gone at the end of the statement.
  ASSERT_TRUE(store::open_database(path, 1).ok());
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    // Something already holds the name the next step's index takes.
    EXPECT_EQ(exec_error(raw, "CREATE TABLE idx_feature_pain_links_pain (x)"), "");
    sqlite3_close(raw);
  }
  auto db = store::open_database(path);
  ASSERT_FALSE(db.ok());
  EXPECT_EQ(db.error().display(), "database error: there is already a table named idx_feature_pain_links_pain");
  // A raw handle is used to look at the result, because open_database would try the upgrade again.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  EXPECT_EQ(query(raw, "PRAGMA user_version")[0][0], "1");
  // Counts named indexes on the table; the automatic one for its primary key has a null sql and is
  // left out.
  EXPECT_EQ(query(raw, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'feature_pain_links' "
                       "AND sql IS NOT NULL")[0][0],
            "0");
  sqlite3_close(raw);
}

TEST(DataFolder, CreatedWithItsParentsUnderTheXdgFolder) {
  TempDir dir;
  auto xdg = dir.path() / "deep" / "share";
  // The environment belongs to the whole process, so the variable is removed right after the call
  // and before the ASSERT, which could leave the test early.
  setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  // With no folder given, the location comes from the environment. The call also creates the
  // missing folders, here deep, share and the application's own.
  auto p = store::resolve_db_path(std::nullopt);
  unsetenv("XDG_DATA_HOME");
  ASSERT_TRUE(p.ok()) << p.error().display();
  EXPECT_EQ(*p, xdg / "dev.orlek.vantoro" / "vantoro.db");
  EXPECT_TRUE(std::filesystem::is_directory(xdg / "dev.orlek.vantoro"));

  // A plain file where the folder should be: an Io error, nothing created.
  auto blocked = dir.path() / "blocked";
  std::ofstream(blocked) << "x";
  // A folder cannot be created beneath a regular file, so the given path fails at blocked.
  auto r = store::resolve_db_path(blocked / "sub");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().kind, ErrorKind::Io);
}

}  // namespace
}  // namespace vantoro::testing
