// Whole-database commands through the dispatcher: path, export, import with its guards, reset,
// and a second connection on the same file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>

#include "store/schema.hpp"
#include "full_disk_vfs.hpp"
#include "store_test_support.hpp"
#include "test_support.hpp"

namespace vantoro::testing {
namespace {

namespace fs = std::filesystem;

// Checks the commands that act on the database as a whole by running them through the dispatcher
// and then looking at the outcome from two sides: through the list and get commands, and through a
// separate raw SQLite connection on the file. Exports go to `other` and imports come from it,
// while the store's own file lives in `dir`, so the names in each folder can be compared to find
// leftovers. The tests of refused imports store a record first, provoke the error, then ask for
// that record again. In the locking test the raw connection plays another process.
class BackupTest : public DispatcherFixture {
 protected:
  std::string upsert(const std::string& cmd, const Json& payload) {
    Json r = ok(cmd, {{"payload", payload}});
    // Gives the new record's id when the command answers with a string, and an empty string for
    // another kind of answer.
    return r.is_string() ? r.get<std::string>() : "";
  }
  // Keeps the order of the rows, so comparing the result with a vector also checks the order of
  // the list. A null in the column would throw, as get<std::string>() accepts strings alone.
  std::vector<std::string> names(const Json& rows, const char* col = "agent_name") {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r[col].get<std::string>());
    return out;
  }
  // A set, because directory iteration has no defined order and the callers compare whole
  // listings.
  std::set<std::string> files_in(const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
  }
  fs::path write_file(const std::string& name, const std::string& bytes) {
    fs::path p = other.path() / name;
    // The temporary stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file is closed before the path is handed out.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  TempDir other;  // where exports go and import sources come from
};

// Leaves out names starting with "sqlite_", such as the automatic indexes SQLite makes for text
// primary keys, so the count covers just what the schema creates by name.
std::size_t count_schema(RawDb& db, const char* type) {
  return std::stoul(db.scalar(std::string("SELECT count(*) FROM sqlite_master WHERE type = '") + type +
                              "' AND name NOT LIKE 'sqlite_%'"));
}

TEST_F(BackupTest, PathIsTheStoreFile) {
  EXPECT_EQ(ok("db_path_str"), db_path.string());
}

TEST(BackupPath, DefaultLocationIsTheDataFolder) {
  TempDir home;
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer getenv returned. After this line `old` serves
  // only to tell whether the variable was set at all.
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  // With no explicit path the location is derived from XDG_DATA_HOME, so the variable has to point
  // at the temporary folder before this call.
  auto path = store::resolve_db_path(std::nullopt);
  ASSERT_TRUE(path.ok());
  bridge::Dispatcher d(kTestKey, bridge::Context{}, app::command_table());
  auto db = store::open_database(*path);
  ASSERT_TRUE(db.ok());
  d.set_store(std::make_unique<bridge::StoreLock>(std::move(db).value(), *path));
  // The folder went away under the running store: asking for the path makes it again.
  std::string answer = d.call(kTestKey, "db_path_str", Json::object()).value.get<std::string>();
  EXPECT_EQ(answer, (home.path() / "dev.orlek.vantoro" / "vantoro.db").string());
  EXPECT_TRUE(answer.ends_with("/dev.orlek.vantoro/vantoro.db"));
  // A variable that was unset is removed again instead of being set to "", since the two differ
  // for whoever reads the environment later.
  old ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");
}

TEST_F(BackupTest, ExportOverwritesWithACompleteDatabase) {
  upsert("interviews_upsert", {{"agent_name", "Ada"}});
  ok("setting_set", {{"key", "k"}, {"value", "v"}});
  // The target already exists with content that is no database, so the export has to replace it
  // whole and not open it as one.
  fs::path target = write_file("backup.db", "an old file that is not a database");
  EXPECT_TRUE(ok("db_export", {{"target", target.string()}}).is_null());
  RawDb copy(target);
  // The same totals, 14 tables and 13 indexes, are expected after an import, and the table total
  // after a reset. A schema change that alters them needs all these places updated.
  EXPECT_EQ(count_schema(copy, "table"), 14u);
  EXPECT_EQ(count_schema(copy, "index"), 13u);
  EXPECT_EQ(copy.scalar("SELECT agent_name FROM interviews"), "Ada");
  EXPECT_EQ(copy.scalar("SELECT value FROM settings WHERE key = 'k'"), "v");
  EXPECT_EQ(copy.scalar("PRAGMA integrity_check"), "ok");
  // Nothing but the target is left in its folder.
  EXPECT_EQ(files_in(other.path()).count("backup.db"), 1u);
  // Export works through a temporary file with ".export" in its name next to the target, and none
  // may remain after success.
  for (const auto& f : files_in(other.path())) EXPECT_EQ(f.find(".export"), std::string::npos) << f;
}

TEST_F(BackupTest, ExportCarriesChangesStillOnlyInTheJournal) {
  RawDb reader(db_path);
  // An open read transaction keeps the journal from being folded into the main file.
  ASSERT_EQ(reader.exec("BEGIN; SELECT count(*) FROM interviews;"), "");
  // These twenty commits come after the reader's snapshot, so they cannot all be folded into the
  // main file while that snapshot is open.
  for (int k = 0; k < 20; ++k) upsert("interviews_upsert", {{"agent_name", "n" + std::to_string(k)}});
  // A precondition: with an empty journal the rest of the test would pass without showing
  // anything.
  ASSERT_GT(fs::file_size(fs::path(db_path.string() + "-wal")), 0u);

  fs::path main_only = other.path() / "main-only.db";
  // Copies the main file without its "-wal" companion. The new name has no journal beside it
  // either, so `stale` sees just what had reached the main file.
  fs::copy_file(db_path, main_only);
  RawDb stale(main_only);
  EXPECT_NE(stale.scalar("SELECT count(*) FROM interviews"), "20");  // a plain file copy loses them

  fs::path target = other.path() / "export.db";
  EXPECT_TRUE(ok("db_export", {{"target", target.string()}}).is_null());
  RawDb copy(target);
  EXPECT_EQ(copy.scalar("SELECT count(*) FROM interviews"), "20");
  // Held open until here so that the snapshot lasts through the export.
  reader.exec("COMMIT");
}

TEST_F(BackupTest, ExportFailuresLeaveNothingBehind) {
  upsert("interviews_upsert", {{"agent_name", "Ada"}});
  // Three ways to fail before anything useful is written: a parent folder that does not exist, a
  // target that is a folder, and the store's own file, which an export would otherwise overwrite
  // with itself.
  struct Case {
    fs::path target;
    const char* expected;
  } cases[] = {
      {other.path() / "missing" / "x.db", "io error: No such file or directory"},
      {other.path(), "io error: "},  // a folder
      {db_path, "io error: the target is the database's own file"},
  };
  for (const auto& c : cases) {
    auto before = files_in(other.path());
    std::string e = err("db_export", {{"target", c.target.string()}});
    // rfind with position 0 can match only at the start, so this is a prefix test. It lets the
    // folder case leave the system's wording open.
    EXPECT_EQ(e.rfind(c.expected, 0), 0u) << c.target << ": " << e;
    EXPECT_EQ(files_in(other.path()), before) << c.target;
  }
  EXPECT_EQ(names(ok("interviews_list")), (std::vector<std::string>{"Ada"}));
}

TEST_F(BackupTest, ImportRestoresAnExportAndDropsLaterRecords) {
  upsert("interviews_upsert", {{"agent_name", "Before"}});
  ok("setting_set", {{"key", "profile_name"}, {"value", "Founder"}});
  // The snapshot is taken between the two groups of writes. "Before" and "Founder" are in it,
  // "After" and "Changed" are not, so the import has to bring back the first pair and lose the
  // second.
  fs::path snapshot = other.path() / "snap.db";
  ok("db_export", {{"target", snapshot.string()}});
  upsert("interviews_upsert", {{"agent_name", "After"}});
  ok("setting_set", {{"key", "profile_name"}, {"value", "Changed"}});

  EXPECT_TRUE(ok("db_import", {{"source", snapshot.string()}}).is_null());
  EXPECT_EQ(names(ok("interviews_list")), (std::vector<std::string>{"Before"}));
  EXPECT_EQ(ok("setting_get", {{"key", "profile_name"}}), "Founder");
  // The store keeps working on the new file, and the next start-up opens it.
  upsert("interviews_upsert", {{"agent_name", "Later"}});
  EXPECT_EQ(ok("interviews_list").size(), 2u);
  // Opens the same file a second time, as the next start-up would, while the running store still
  // has it.
  auto next = store::open_database(db_path);
  ASSERT_TRUE(next.ok()) << next.error().display();
  // Lists what may remain in the store's folder: the database and its two journal companions. A
  // working copy left by the import, under a name like "vantoro.db.import", would fail here.
  for (const auto& f : files_in(dir.path()))
    EXPECT_TRUE(f == "vantoro.db" || f == "vantoro.db-wal" || f == "vantoro.db-shm") << f;
  // The source was only read.
  RawDb src(snapshot);
  // The snapshot still has its one record, although "Later" was added to the store after the
  // import.
  EXPECT_EQ(src.scalar("SELECT count(*) FROM interviews"), "1");
}

TEST_F(BackupTest, ImportIgnoresJournalsLeftByAnEarlierInterruptedImport) {
  // A valid journal of some other database, left beside the names the import works with.
  fs::path foreign = other.path() / "foreign.db";
  std::string journal;
  {
    RawDb f(foreign);
    ASSERT_EQ(f.exec("PRAGMA journal_mode=WAL;"), "");
    ASSERT_EQ(f.exec(store::kSchemaSql), "");
    // This second connection keeps a read transaction open, so the inserts below stay in the
    // journal and are not folded into foreign.db.
    RawDb reader(foreign);
    ASSERT_EQ(reader.exec("BEGIN; SELECT count(*) FROM settings;"), "");
    for (int k = 0; k < 50; ++k)
      ASSERT_EQ(f.exec("INSERT INTO settings VALUES ('foreign" + std::to_string(k) + "', 'x')"), "");
    // Read while both connections are open, because closing the last one would fold the journal
    // into the database and delete it.
    std::ifstream in(foreign.string() + "-wal", std::ios::binary);
    journal.assign(std::istreambuf_iterator<char>(in), {});
    reader.exec("COMMIT");
  }
  ASSERT_GT(journal.size(), 1000u);
  // SQLite replays a valid "-wal" file it finds beside a database it opens. If the import did not
  // clear these first, rows of the foreign database could appear in the imported one or damage it.
  for (const char* name : {"vantoro.db.import-wal", "vantoro.db.previous-wal"})
    std::ofstream(dir.path() / name, std::ios::binary) << journal;
  // A leftover under the plain name as well, so the import also has to cope with a "previous" file
  // that is no database.
  std::ofstream(dir.path() / "vantoro.db.previous", std::ios::binary) << "stale";

  upsert("interviews_upsert", {{"agent_name", "Exported"}});
  fs::path snapshot = other.path() / "snap.db";
  ok("db_export", {{"target", snapshot.string()}});
  EXPECT_TRUE(ok("db_import", {{"source", snapshot.string()}}).is_null());
  EXPECT_EQ(names(ok("interviews_list")), (std::vector<std::string>{"Exported"}));
  // "foreign0" is the first key written to the foreign journal. Finding it here would mean that
  // journal had been replayed.
  EXPECT_TRUE(ok("setting_get", {{"key", "foreign0"}}).is_null());
  RawDb check(db_path);
  EXPECT_EQ(check.scalar("PRAGMA integrity_check"), "ok");
  for (const auto& f : files_in(dir.path()))
    EXPECT_TRUE(f == "vantoro.db" || f == "vantoro.db-wal" || f == "vantoro.db-shm") << f;
}

TEST_F(BackupTest, ImportOfAPartialDatabaseGetsTheMissingTables) {
  fs::path source = other.path() / "partial.db";
  {
    RawDb raw(source);
    // Holds just one of the tables. Missing tables are accepted and created empty, whereas a
    // missing column in a table that exists is refused, as a later test shows.
    ASSERT_EQ(raw.exec("CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT);"
                       "INSERT INTO settings VALUES ('ai_model', 'm');"),
              "");
  }
  // This record must disappear, which shows that an import replaces the data and does not merge
  // into it.
  upsert("interviews_upsert", {{"agent_name", "Gone after import"}});
  EXPECT_TRUE(ok("db_import", {{"source", source.string()}}).is_null());
  EXPECT_EQ(ok("setting_get", {{"key", "ai_model"}}), "m");
  for (const char* list : {"interviews_list", "pains_list", "features_list", "customers_list", "decisions_list",
                           "build_logs_list", "metrics_list", "launch_tasks_list", "content_list", "schedule_list"})
    EXPECT_EQ(ok(list), Json::array()) << list;
  RawDb check(db_path);
  // Counted through a separate connection, to show that the missing tables and indexes are in the
  // file itself.
  EXPECT_EQ(count_schema(check, "table"), 14u);
  EXPECT_EQ(count_schema(check, "index"), 13u);
}

TEST_F(BackupTest, ImportReadsASourceWhoseChangesAreInItsJournal) {
  fs::path source = other.path() / "live.db";
  RawDb live(source);  // stays open, as another running copy of the program would
  ASSERT_EQ(live.exec("PRAGMA journal_mode=WAL;"), "");
  ASSERT_EQ(live.exec(store::kSchemaSql), "");
  // With `live` still open and so little written, both the schema and this row sit in live.db-wal.
  // An import that read live.db alone would not find the table.
  ASSERT_EQ(live.exec("INSERT INTO interviews (id, agent_name, created_at, updated_at) VALUES ('w', 'Wal', 'c', 'u')"),
            "");
  EXPECT_TRUE(ok("db_import", {{"source", source.string()}}).is_null());
  EXPECT_EQ(names(ok("interviews_list")), (std::vector<std::string>{"Wal"}));
}

TEST_F(BackupTest, BadImportSourcesChangeNothing) {
  upsert("interviews_upsert", {{"agent_name", "Keep me"}});
  ok("setting_set", {{"key", "k"}, {"value", "v"}});

  fs::path good = other.path() / "good.db";
  ok("db_export", {{"target", good.string()}});
  // The bytes of a good export, from which two damaged files are cut below: its first half, and
  // its first 100 bytes, which is the length of SQLite's file header and leaves no table content.
  std::string bytes;
  {
    std::ifstream in(good, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  fs::path conflicting = other.path() / "conflicting.db";
  {
    RawDb raw(conflicting);
    // A table of the same name whose columns the schema's indexes cannot use.
    ASSERT_EQ(raw.exec("CREATE TABLE schedule_events (id TEXT PRIMARY KEY, title TEXT)"), "");
  }
  fs::create_directories(other.path() / "a-folder");

  // Sources that are not usable databases, each with the start of its error. The empty file
  // matters because SQLite itself would open it as a new, empty database. For the two cut files
  // just "database error: " is expected, since the rest depends on where SQLite notices the
  // damage.
  struct Case {
    fs::path source;
    const char* expected_prefix;
  } cases[] = {
      {write_file("notes.txt", "just some text, not a database\n"), "database error: file is not a database"},
      {write_file("empty.db", ""), "database error: file is not a database"},
      {write_file("truncated.db", bytes.substr(0, bytes.size() / 2)), "database error: "},
      {write_file("header-only.db", bytes.substr(0, 100)), "database error: "},
      {other.path() / "no-such-file.db", "io error: No such file or directory"},
      {other.path() / "a-folder", "io error: Is a directory"},
      {conflicting, "not a Vantoro database: the table \"schedule_events\" has no column \"all_day\""},
  };
  // The checks are repeated after each source, so a failure names the file that disturbed the
  // store and not merely the last one tried.
  for (const auto& c : cases) {
    std::string e = err("db_import", {{"source", c.source.string()}});
    EXPECT_EQ(e.rfind(c.expected_prefix, 0), 0u) << c.source.filename() << ": " << e;
    EXPECT_EQ(names(ok("interviews_list")), (std::vector<std::string>{"Keep me"})) << c.source.filename();
    EXPECT_EQ(ok("setting_get", {{"key", "k"}}), "v");
    for (const auto& f : files_in(dir.path()))
      EXPECT_TRUE(f == "vantoro.db" || f == "vantoro.db-wal" || f == "vantoro.db-shm") << f;
  }
  // Still writable, and the file still opens for the next start-up.
  upsert("interviews_upsert", {{"agent_name", "Another"}});
  // "Keep me" and "Another": the refused imports left the store writable with its earlier record
  // in place.
  EXPECT_EQ(ok("interviews_list").size(), 2u);
  auto next = store::open_database(db_path);
  ASSERT_TRUE(next.ok()) << next.error().display();
  // Reading a source did not leave journal files beside it.
  for (const auto& f : files_in(other.path())) EXPECT_FALSE(f.ends_with("-wal") || f.ends_with("-shm")) << f;
}

TEST_F(BackupTest, ResetEmptiesEveryTableAndKeepsThemUsable) {
  // The fourteen writes from here to the setting fill the lists, the links and the setting checked
  // below, so an empty answer after the reset means that something was really removed.
  std::string i = upsert("interviews_upsert", {{"agent_name", "A"}});
  std::string p = upsert("pains_upsert", {{"description", "d"}});
  std::string f = upsert("features_upsert", {{"name", "f"}});
  ok("pains_link_interview", {{"painId", p}, {"interviewId", i}});
  ok("features_link_pain", {{"featureId", f}, {"painId", p}});
  upsert("build_logs_upsert", {{"date", "2025-01-01"}});
  upsert("customers_upsert", {{"name", "c"}, {"stage", "paying"}, {"mrr", 10}});
  upsert("decisions_upsert", {{"date", "d"}, {"summary", "s"}});
  upsert("metrics_upsert", {{"date", "2025-01-01"}});
  upsert("launch_tasks_upsert", {{"category", "c"}, {"task", "t"}});
  upsert("content_upsert", {{"platform", "p"}, {"title", "t"}});
  upsert("focus_upsert", {{"date", "2025-01-01"}, {"task", "t"}});
  upsert("schedule_upsert", {{"title", "t"}, {"start_iso", "s"}});
  ok("setting_set", {{"key", "k"}, {"value", "v"}});
  // Taken before the reset and used at the very end, where importing it has to restore the
  // records, the links and the table dropped in between.
  fs::path snapshot = other.path() / "before-reset.db";
  ok("db_export", {{"target", snapshot.string()}});

  EXPECT_TRUE(ok("db_reset").is_null());
  for (const char* list : {"interviews_list", "pains_list", "features_list", "customers_list", "decisions_list",
                           "build_logs_list", "metrics_list", "launch_tasks_list", "content_list", "schedule_list"})
    EXPECT_EQ(ok(list), Json::array()) << list;
  EXPECT_EQ(ok("focus_list", {{"date", "2025-01-01"}}), Json::array());
  EXPECT_TRUE(ok("setting_get", {{"key", "k"}}).is_null());
  // The summary is computed from customers. The one paying customer with an mrr of 10 is gone, so
  // the counts and the sum fall to zero.
  EXPECT_EQ(ok("stats_summary"), (Json{{"waitlist", 0}, {"trial", 0}, {"paying", 0}, {"mrr", 0.0}}));
  RawDb raw(db_path);
  // The link tables are read directly, because the lists show links only through their pains and
  // features, which are gone by now; rows left behind would go unnoticed there.
  EXPECT_EQ(raw.scalar("SELECT (SELECT count(*) FROM pain_interview_links) + (SELECT count(*) FROM feature_pain_links)"),
            "0");
  EXPECT_EQ(count_schema(raw, "table"), 14u);

  // All or nothing: a table that cannot be emptied keeps every other table full too.
  upsert("interviews_upsert", {{"agent_name", "A"}});
  ok("setting_set", {{"key", "k"}, {"value", "v"}});
  // Dropped behind the store's back, so that the reset meets an error at one table while the
  // others could be emptied.
  ASSERT_EQ(raw.exec("DROP TABLE decisions"), "");
  EXPECT_EQ(err("db_reset"), "database error: no such table: decisions");
  // The interview and the setting survive, so whatever the failed reset had already deleted was
  // rolled back.
  EXPECT_EQ(names(ok("interviews_list")), (std::vector<std::string>{"A"}));
  EXPECT_EQ(ok("setting_get", {{"key", "k"}}), "v");

  // An earlier export brings everything back.
  EXPECT_TRUE(ok("db_import", {{"source", snapshot.string()}}).is_null());
  // A count of 1 shows that the link row came back along with the pain and the interview.
  EXPECT_EQ(ok("pains_list")[0]["link_count"], 1);
  EXPECT_EQ(ok("setting_get", {{"key", "k"}}), "v");
  EXPECT_EQ(ok("stats_summary")["paying"], 1);
}

TEST_F(BackupTest, AWriteWaitsForAnotherConnectionsWriteLock) {
  RawDb other_process(db_path);
  // BEGIN IMMEDIATE takes the write lock at once and keeps it until COMMIT. The inserted row stays
  // invisible to other connections until then.
  ASSERT_EQ(other_process.exec("BEGIN IMMEDIATE; INSERT INTO settings VALUES ('theirs', '1');"), "");
  // Releases the lock after about 300 ms from another thread, because this one is meant to be
  // blocked in a write by then.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other_process.exec("COMMIT");
  });
  // Reads go on while the other side holds its write lock.
  EXPECT_TRUE(ok("setting_get", {{"key", "theirs"}}).is_null());
  // Has to wait for the lock and then succeed. A connection without a busy timeout would answer
  // "database is locked" straight away.
  std::string id = upsert("interviews_upsert", {{"agent_name", "Mine"}});
  EXPECT_TRUE(ok("setting_set", {{"key", "mine"}, {"value", "2"}}).is_null());
  // Joined before the checks, so the other side's commit has finished when "theirs" is read. The
  // thread also refers to `other_process`, which has to outlive it.
  release.join();
  EXPECT_FALSE(id.empty());
  EXPECT_EQ(ok("setting_get", {{"key", "theirs"}}), "1");
  EXPECT_EQ(ok("setting_get", {{"key", "mine"}}), "2");
}

// Files that look like databases but are not ours, or not as we make them: each is refused with
// its reason and the current data stays; the harmless differences are imported in our schema.
TEST_F(BackupTest, ImportAcceptsOnlyDatabasesOfOurs) {
  upsert("interviews_upsert", {{"agent_name", "Keep me"}});
  upsert("decisions_upsert", {{"date", "2025-01-01"}, {"summary", "keep"}});
  fs::path ours = other.path() / "ours.db";
  ok("db_export", {{"target", ours.string()}});
  // Our export changed by hand, or a file of someone else's.
  auto variant = [&](const std::string& name, const std::string& sql, bool from_ours = true) {
    fs::path p = other.path() / name;
    // Without the copy, RawDb starts a new file, so `sql` alone decides what is in it. With it,
    // the file is a proper export with a single change, which isolates the reason for the refusal.
    if (from_ours) fs::copy_file(ours, p);
    RawDb raw(p);
    EXPECT_EQ(raw.exec(sql), "") << name;
    return p;
  };
  // One above the newest schema version this program knows, computed so that the case stays right
  // when a migration is added.
  const std::string newer = std::to_string(store::latest_schema_version() + 1);
  // Each file differs from ours in one respect: its tables, its triggers or views, its columns and
  // their types, its version, or its rows. The dangling link needs foreign keys switched off while
  // it is written, otherwise SQLite would refuse the insert here and not during the import.
  struct Case {
    fs::path source;
    std::string expected;
  } refused[] = {
      {variant("blank.db", "PRAGMA user_version = 0", false), "not a Vantoro database: it has none of Vantoro's tables"},
      {variant("other-app.db", "CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT)", false),
       "not a Vantoro database: it has a table \"users\", which is not one of Vantoro's"},
      {variant("extra-table.db", "CREATE TABLE notes (id TEXT)"),
       "not a Vantoro database: it has a table \"notes\", which is not one of Vantoro's"},
      {variant("trigger.db", "CREATE TRIGGER wipe AFTER INSERT ON customers BEGIN DELETE FROM decisions; END"),
       "not a Vantoro database: it has a trigger \"wipe\", which Vantoro does not make"},
      {variant("view.db", "DROP TABLE decisions; CREATE VIEW decisions AS SELECT * FROM interviews"),
       "not a Vantoro database: it has a view \"decisions\", which Vantoro does not make"},
      {variant("missing-column.db", "ALTER TABLE decisions DROP COLUMN reasoning"),
       "not a Vantoro database: the table \"decisions\" has no column \"reasoning\""},
      {variant("wrong-type.db",
               "CREATE TABLE c2 (id TEXT PRIMARY KEY, name TEXT NOT NULL, email TEXT, company TEXT, stage TEXT NOT "
               "NULL, plan TEXT, mrr BLOB, health TEXT NOT NULL, last_contact TEXT, notes TEXT, created_at TEXT NOT "
               "NULL, updated_at TEXT NOT NULL, deleted_at TEXT); DROP TABLE customers; ALTER TABLE c2 RENAME TO "
               "customers"),
       "not a Vantoro database: the column \"customers.mrr\" is BLOB, not REAL"},
      {variant("newer.db", "PRAGMA user_version = " + newer),
       "this database was made by a newer version of Vantoro (schema version " + newer + "; this version reads up to " +
           std::to_string(store::latest_schema_version()) + ")"},
      {variant("dangling-link.db", "PRAGMA foreign_keys = OFF; INSERT INTO pain_interview_links VALUES ('no', 'where')"),
       "not a Vantoro database: the rows of \"pain_interview_links\" do not fit: FOREIGN KEY constraint failed"},
  };
  for (const auto& c : refused) {
    // Compares the whole message, so the table, column or version it names has to be the right one
    // and not just the kind of error.
    EXPECT_EQ(err("db_import", {{"source", c.source.string()}}), c.expected) << c.source.filename();
    EXPECT_EQ(names(ok("interviews_list")), (std::vector<std::string>{"Keep me"})) << c.source.filename();
    // Decisions are checked too, because several of the variants drop, replace or alter that
    // table, and a trigger in one of them would empty it.
    EXPECT_EQ(ok("decisions_list").size(), 1u);
    for (const auto& f : files_in(dir.path()))
      EXPECT_TRUE(f == "vantoro.db" || f == "vantoro.db-wal" || f == "vantoro.db-shm") << f;
  }

  // What our schema would refuse at write time does not come along: the rows are copied into
  // our own tables, so an extra CHECK, a stray index or an extra column stays behind.
  fs::path odd = variant("odd.db",
                         "CREATE TABLE c2 (id TEXT PRIMARY KEY, name TEXT NOT NULL, email TEXT, company TEXT, stage "
                         "TEXT NOT NULL DEFAULT 'waitlist', plan TEXT, mrr REAL NOT NULL DEFAULT 0, health TEXT NOT "
                         "NULL DEFAULT 'green', last_contact TEXT, notes TEXT, created_at TEXT NOT NULL, updated_at "
                         "TEXT NOT NULL, deleted_at TEXT, shoe_size INTEGER, CHECK (0)); DROP TABLE customers; "
                         "ALTER TABLE c2 RENAME TO customers; CREATE INDEX odd_idx ON interviews(notes);");
  EXPECT_TRUE(ok("db_import", {{"source", odd.string()}}).is_null());
  EXPECT_EQ(names(ok("interviews_list")), (std::vector<std::string>{"Keep me"}));
  // In the source, CHECK (0) refuses every row of customers. This insert can succeed only if the
  // table in use was made from our schema.
  upsert("customers_upsert", {{"name", "Writable"}});
  upsert("decisions_upsert", {{"date", "2025-01-02"}, {"summary", "still here"}});
  EXPECT_EQ(ok("decisions_list").size(), 2u);
  RawDb check(db_path);
  // The index and the extra column are looked up in the file itself, as the commands would not
  // show either of them.
  EXPECT_EQ(check.scalar("SELECT count(*) FROM sqlite_master WHERE name = 'odd_idx'"), "0");
  EXPECT_EQ(check.scalar("SELECT count(*) FROM pragma_table_info('customers') WHERE name = 'shoe_size'"), "0");
}

TEST_F(BackupTest, ImportOfAnOlderFileTakesTheMigrations) {
  fs::path old = other.path() / "old.db";
  {
    RawDb raw(old);
    ASSERT_EQ(raw.exec("PRAGMA journal_mode=WAL;"), "");
    // Applying the base schema alone leaves user_version at 0, which the last check confirms, so
    // the import sees a file from before the migrations.
    ASSERT_EQ(raw.exec(store::kSchemaSql), "");
    ASSERT_EQ(raw.exec("INSERT INTO interviews (id, agent_name, created_at, updated_at) VALUES ('o', 'Old', 'c', 'u');"
                       "INSERT INTO pains (id, description, created_at, updated_at) VALUES ('p', 'd', 'c', 'u');"
                       "INSERT INTO features (id, name, created_at, updated_at) VALUES ('f', 'F', 'c', 'u');"
                       "INSERT INTO feature_pain_links VALUES ('f', 'p');"),
              "");
  }
  EXPECT_TRUE(ok("db_import", {{"source", old.string()}}).is_null());
  EXPECT_EQ(names(ok("interviews_list")), (std::vector<std::string>{"Old"}));
  // The link between feature and pain was copied along with the rows it joins.
  EXPECT_EQ(ok("pains_list")[0]["feature_count"], 1);
  RawDb check(db_path);
  // The version is compared with the program's newest one instead of a fixed number, so the test
  // still holds after further migrations.
  EXPECT_EQ(check.scalar("PRAGMA user_version"), std::to_string(store::latest_schema_version()));
  EXPECT_EQ(check.scalar("SELECT count(*) FROM sqlite_master WHERE name = 'idx_feature_pain_links_pain'"), "1");
  RawDb source(old);
  EXPECT_EQ(source.scalar("PRAGMA user_version"), "0");  // only read
}

// A pipe, a device or a folder as the source: refused at once, without waiting for a writer.
TEST_F(BackupTest, ImportRefusesSpecialFilesWithoutWaiting) {
  upsert("interviews_upsert", {{"agent_name", "Keep me"}});
  fs::path fifo = other.path() / "pipe.db";
  // Opening a pipe for reading normally blocks until somebody opens it for writing, so an import
  // that simply opened its source would hang here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The link has to be followed before the type is judged, as the link itself is not a pipe.
  fs::path link_to_fifo = other.path() / "link-to-pipe.db";
  fs::create_symlink(fifo, link_to_fifo);
  // Were the import to wait on the pipe, this opens its other end after a while so the test
  // fails instead of hanging.
  std::atomic<bool> done{false};
  std::thread watchdog([&] {
    // Waits at most 100 times 50 ms, about 5 seconds, and stops early once `done` is set.
    for (int i = 0; i < 100 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!done) {
      // With O_NONBLOCK this open fails at once if nobody is reading the pipe. If the import is
      // waiting, it succeeds, and closing it again gives the import an end of file.
      int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    }
  });
  struct Case {
    fs::path source;
    const char* expected;
  } cases[] = {
      {fifo, "io error: not a regular file"},
      {link_to_fifo, "io error: not a regular file"},
      {"/dev/null", "io error: not a regular file"},
      {other.path(), "io error: Is a directory"},
  };
  for (const auto& c : cases) {
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(err("db_import", {{"source", c.source.string()}}), c.expected) << c.source;
    // The limit of 2 seconds lies below the watchdog's 5, so an import that had to be released by
    // the watchdog still fails the test.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2)) << c.source;
  }
  // Set before the join, so the watchdog ends after its current 50 ms pause and does not use its
  // full 5 seconds.
  done = true;
  watchdog.join();
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(names(ok("interviews_list")), (std::vector<std::string>{"Keep me"}));
}

// Reads the whole file unchanged. A file that cannot be opened gives an empty string, the same as
// an empty file.
std::string file_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A read-only folder of its own: a read-only mount where that is allowed (root ignores file
// modes), else a folder without write permission.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const fs::path& at) : path_(at) {
    fs::create_directories(at);
    if (::geteuid() == 0) {
      // Root gets a small in-memory file system mounted over the folder. Where mounting is not
      // allowed, as in many containers, mounted_ stays false and seal() then reports failure.
      mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=8m") == 0;
    }
  }
  // Call after the files are in place.
  bool seal() {
    // Remounts the same file system read-only, so the files already copied into it stay there.
    if (mounted_) return ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    // Root without a mount: removing write permission would not stop root from writing, so the
    // caller is told to skip.
    if (::geteuid() == 0) return false;
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_exec);
    return true;
  }
  ~ReadOnlyFolder() {
    // Detaching works even if a file in the folder is still open. The other branch gives the
    // permissions back, without which the temporary folder around it could not be removed.
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    else fs::permissions(path_, fs::perms::owner_all);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
  bool mounted_ = false;
};

TEST_F(BackupTest, ExportsStandAloneAndImportFromReadOnlyMedia) {
  upsert("interviews_upsert", {{"agent_name", "On a stick"}});
  fs::path exported = other.path() / "backup.db";
  ok("db_export", {{"target", exported.string()}});
  // Header bytes 18 and 19 are 1 for the rollback journal, 2 for the write-ahead journal.
  std::string header = file_bytes(exported).substr(0, 20);
  // An export in rollback format needs no companion files to be read, which is what lets it open
  // from a folder where nothing can be created.
  EXPECT_EQ(header[18], 1);
  EXPECT_EQ(header[19], 1);

  // A backup made before exports stood alone: the write-ahead journal format, no journal beside it.
  fs::path legacy = other.path() / "legacy.db";
  {
    // The block closes this connection, the last one on the file, which folds the journal in and
    // removes it while the header keeps the write-ahead format. The assertion after the block
    // relies on this.
    RawDb raw(legacy);
    ASSERT_EQ(raw.exec("PRAGMA journal_mode=WAL;"), "");
    ASSERT_EQ(raw.exec(store::kSchemaSql), "");
    ASSERT_EQ(raw.exec("INSERT INTO interviews (id, agent_name, created_at, updated_at) VALUES ('l', 'Legacy', 'c', 'u')"),
              "");
  }
  ASSERT_FALSE(fs::exists(legacy.string() + "-wal"));

  // Declared after the fixture's folder was made and destroyed before it, so the mount or the
  // permissions are undone before `other` is cleaned up.
  ReadOnlyFolder media(other.path() / "media");
  fs::copy_file(exported, media.path() / "backup.db");
  fs::copy_file(legacy, media.path() / "legacy.db");
  if (!media.seal()) GTEST_SKIP() << "no way to make a read-only folder here";
  EXPECT_TRUE(ok("db_import", {{"source", (media.path() / "backup.db").string()}}).is_null());
  EXPECT_EQ(names(ok("interviews_list")), (std::vector<std::string>{"On a stick"}));
  // The harder of the two: SQLite normally wants to create companion files beside a database in
  // this format, and the sealed folder does not allow it.
  EXPECT_TRUE(ok("db_import", {{"source", (media.path() / "legacy.db").string()}}).is_null());
  EXPECT_EQ(names(ok("interviews_list")), (std::vector<std::string>{"Legacy"}));
}

TEST_F(BackupTest, ImportOnlyReadsTheSource) {
  upsert("interviews_upsert", {{"agent_name", "Mine"}});
  fs::path source = other.path() / "source.db";
  ok("db_export", {{"target", source.string()}});
  const std::string before = file_bytes(source);
  // Kept along with the bytes, because rewriting the file with identical content would change just
  // the time.
  const auto mtime = fs::last_write_time(source);
  EXPECT_TRUE(ok("db_import", {{"source", source.string()}}).is_null());
  EXPECT_EQ(file_bytes(source), before);
  EXPECT_EQ(fs::last_write_time(source), mtime);
  // The source must be alone in its folder, with no journal files or working copies beside it.
  EXPECT_EQ(files_in(other.path()), (std::set<std::string>{"source.db"}));
}

TEST_F(BackupTest, ExportWritesThroughSymlinksToRegularFiles) {
  upsert("interviews_upsert", {{"agent_name", "Linked"}});
  fs::path synced = other.path() / "synced";
  fs::create_directories(synced);
  fs::path real = synced / "vantoro-backup.db";
  std::ofstream(real) << "last week's backup";
  fs::path link = other.path() / "backup.db";
  fs::create_symlink(real, link);
  fs::path chain = other.path() / "chain.db";
  fs::create_symlink("backup.db", chain);  // relative, to the link above
  // The link's destination does not exist yet, so the export has to create the file there and not
  // report a missing target.
  fs::path dangling = other.path() / "new.db";
  fs::create_symlink(synced / "new-backup.db", dangling);

  for (const fs::path& target : {link, chain, dangling}) {
    EXPECT_TRUE(ok("db_export", {{"target", target.string()}}).is_null()) << target;
    // Moving a finished temporary file onto the link's own name would replace the link with a
    // regular file. It has to land on the file the link leads to.
    EXPECT_TRUE(fs::is_symlink(target)) << target;
    RawDb copy(target);
    EXPECT_EQ(copy.scalar("SELECT agent_name FROM interviews"), "Linked") << target;
  }
  // symlink_status does not follow links, so this shows that the destination is a file of its own.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(real)));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(synced / "new-backup.db")));
  // `link` and `chain` both lead to vantoro-backup.db and `dangling` to new-backup.db, so three
  // exports leave two files here and no temporary one.
  EXPECT_EQ(files_in(synced), (std::set<std::string>{"vantoro-backup.db", "new-backup.db"}));
}

TEST_F(BackupTest, ExportRefusesTargetsThatAreNotRegularFiles) {
  fs::path fifo = other.path() / "pipe.db";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::path to_fifo = other.path() / "to-pipe.db";
  fs::create_symlink(fifo, to_fifo);
  fs::path to_null = other.path() / "to-null.db";
  fs::create_symlink("/dev/null", to_null);
  fs::path to_folder = other.path() / "to-folder.db";
  fs::create_directories(other.path() / "folder");
  fs::create_symlink(other.path() / "folder", to_folder);
  fs::path loop = other.path() / "loop.db";
  // Points at itself, so following it does not end and the system gives up with its own error.
  fs::create_symlink("loop.db", loop);
  struct Case {
    fs::path target;
    const char* expected;
  } cases[] = {
      {fifo, "io error: not a regular file"},
      {to_fifo, "io error: not a regular file"},
      {to_null, "io error: not a regular file"},
      {to_folder, "io error: Is a directory"},
      {loop, "io error: Too many levels of symbolic links"},
  };
  // One listing serves all cases, since none of them may add or remove a name.
  const auto before = files_in(other.path());
  for (const auto& c : cases) EXPECT_EQ(err("db_export", {{"target", c.target.string()}}), c.expected) << c.target;
  EXPECT_EQ(files_in(other.path()), before);
  // The names alone would not show a pipe or link replaced by a regular file of the same name, so
  // the types are checked as well.
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_symlink(to_null));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// An export killed half-way leaves its temporary file; the next export to that name removes
// it, but not one that a running export still holds.
TEST_F(BackupTest, ExportClearsWhatInterruptedExportsLeft) {
  upsert("interviews_upsert", {{"agent_name", "Ada"}});
  fs::path target = other.path() / "backup.db";
  // Temporary names are the target's name, ".export-" and six characters. Nobody holds a lock on
  // these two, which marks them as abandoned.
  for (const char* stale : {"backup.db.export-AbC123", "backup.db.export-zzzzzz"})
    std::ofstream(other.path() / stale) << std::string(8192, 'x');
  fs::path held = other.path() / "backup.db.export-HeLd01";
  std::ofstream(held) << "in use";
  int fd = ::open(held.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // A lock from flock belongs to the open file description, so it conflicts with one the export
  // tries through its own open, even within this one process. That lets the test play a second
  // running export.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  // Has the same ending but belongs to another target, so an export to backup.db must leave it
  // alone.
  std::ofstream(other.path() / "other.db.export-AbC123") << "not ours to judge";

  EXPECT_TRUE(ok("db_export", {{"target", target.string()}}).is_null());
  EXPECT_EQ(files_in(other.path()), (std::set<std::string>{"backup.db", "backup.db.export-HeLd01", "other.db.export-AbC123"}));
  ::close(fd);
}

// A disk that fills during the reset: nothing is emptied and the failure is answered.
class FullDiskTest : public BackupTest {
 protected:
  void SetUp() override {
    // Installed before the base SetUp, because a SQLite connection keeps the file layer it was
    // opened with.
    FullDiskVfs::install();
    BackupTest::SetUp();
  }
  // The limit is set through static calls and would outlast the test. TearDown also runs after a
  // failed assertion, so the space is given back then too.
  void TearDown() override { FullDiskVfs::free_space(); }
};

TEST_F(FullDiskTest, ResetIsAllOrNothing) {
  // At 20000 characters the transcript does not fit one 4096-byte page. With the 40 decisions of
  // 2000 characters below, about 80000 in all, the data spreads over many pages, so the reset has
  // much to write.
  std::string i = upsert("interviews_upsert", {{"agent_name", "A"}, {"raw_transcript", std::string(20000, 't')}});
  std::string p = upsert("pains_upsert", {{"description", "d"}});
  ok("pains_link_interview", {{"painId", p}, {"interviewId", i}});
  for (int k = 0; k < 40; ++k) upsert("decisions_upsert", {{"date", "d"}, {"summary", std::string(2000, 's')}});
  upsert("customers_upsert", {{"name", "c"}});
  upsert("schedule_upsert", {{"title", "t"}, {"start_iso", "s"}});
  ok("setting_set", {{"key", "k"}, {"value", "v"}});
  // Room for nothing, for one page, for a few: a reset needs more than that.
  for (std::int64_t room : {0, 4096 + 24, 8 * (4096 + 24)}) {
    // The limits are 0, 4120 and 32960 bytes. The larger ones let the reset begin writing before
    // it fails, which tests the rollback of work already started.
    FullDiskVfs::fill_after(room);
    EXPECT_EQ(err("db_reset"), "database error: database or disk is full") << room;
    // Space is given back before the checks, so they depend on what the failed reset left and not
    // on the full disk.
    FullDiskVfs::free_space();
    EXPECT_EQ(ok("interviews_list").size(), 1u) << room;
    EXPECT_EQ(ok("decisions_list").size(), 40u) << room;
    EXPECT_EQ(ok("customers_list").size(), 1u) << room;
    EXPECT_EQ(ok("schedule_list").size(), 1u) << room;
    EXPECT_EQ(ok("pains_list")[0]["link_count"], 1) << room;
    EXPECT_EQ(ok("setting_get", {{"key", "k"}}), "v") << room;
  }
  // With room again the same reset goes through.
  EXPECT_TRUE(ok("db_reset").is_null());
  EXPECT_EQ(ok("decisions_list"), Json::array());
}

}  // namespace
}  // namespace vantoro::testing
