// Whole-database commands through the dispatcher: path, export, import with its guards, reset,
// and a second connection on the same file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>

#include "store_test_support.hpp"
#include "test_support.hpp"

namespace vantoro::testing {
namespace {

namespace fs = std::filesystem;

class BackupTest : public DispatcherFixture {
 protected:
  std::string upsert(const std::string& cmd, const Json& payload) {
    Json r = ok(cmd, {{"payload", payload}});
    return r.is_string() ? r.get<std::string>() : "";
  }
  std::vector<std::string> names(const Json& rows, const char* col = "agent_name") {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r[col].get<std::string>());
    return out;
  }
  std::set<std::string> files_in(const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
  }
  fs::path write_file(const std::string& name, const std::string& bytes) {
    fs::path p = other.path() / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  TempDir other;  // where exports go and import sources come from
};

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
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  auto path = store::resolve_db_path(std::nullopt);
  ASSERT_TRUE(path.ok());
  bridge::Dispatcher d(kTestKey, bridge::Context{});
  auto db = store::open_database(*path);
  ASSERT_TRUE(db.ok());
  d.set_store(std::make_unique<bridge::StoreLock>(std::move(db).value(), *path));
  // The folder went away under the running store: asking for the path makes it again.
  std::string answer = d.call(kTestKey, "db_path_str", Json::object()).value.get<std::string>();
  EXPECT_EQ(answer, (home.path() / "dev.orlek.vantoro" / "vantoro.db").string());
  EXPECT_TRUE(answer.ends_with("/dev.orlek.vantoro/vantoro.db"));
  old ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");
}

TEST_F(BackupTest, ExportOverwritesWithACompleteDatabase) {
  upsert("interviews_upsert", {{"agent_name", "Ada"}});
  ok("setting_set", {{"key", "k"}, {"value", "v"}});
  fs::path target = write_file("backup.db", "an old file that is not a database");
  EXPECT_TRUE(ok("db_export", {{"target", target.string()}}).is_null());
  RawDb copy(target);
  EXPECT_EQ(count_schema(copy, "table"), 14u);
  EXPECT_EQ(count_schema(copy, "index"), 8u);
  EXPECT_EQ(copy.scalar("SELECT agent_name FROM interviews"), "Ada");
  EXPECT_EQ(copy.scalar("SELECT value FROM settings WHERE key = 'k'"), "v");
  EXPECT_EQ(copy.scalar("PRAGMA integrity_check"), "ok");
  // Nothing but the target is left in its folder.
  EXPECT_EQ(files_in(other.path()).count("backup.db"), 1u);
  for (const auto& f : files_in(other.path())) EXPECT_EQ(f.find(".export"), std::string::npos) << f;
}

TEST_F(BackupTest, ExportCarriesChangesStillOnlyInTheJournal) {
  RawDb reader(db_path);
  // An open read transaction keeps the journal from being folded into the main file.
  ASSERT_EQ(reader.exec("BEGIN; SELECT count(*) FROM interviews;"), "");
  for (int k = 0; k < 20; ++k) upsert("interviews_upsert", {{"agent_name", "n" + std::to_string(k)}});
  ASSERT_GT(fs::file_size(fs::path(db_path.string() + "-wal")), 0u);

  fs::path main_only = other.path() / "main-only.db";
  fs::copy_file(db_path, main_only);
  RawDb stale(main_only);
  EXPECT_NE(stale.scalar("SELECT count(*) FROM interviews"), "20");  // a plain file copy loses them

  fs::path target = other.path() / "export.db";
  EXPECT_TRUE(ok("db_export", {{"target", target.string()}}).is_null());
  RawDb copy(target);
  EXPECT_EQ(copy.scalar("SELECT count(*) FROM interviews"), "20");
  reader.exec("COMMIT");
}

TEST_F(BackupTest, ExportFailuresLeaveNothingBehind) {
  upsert("interviews_upsert", {{"agent_name", "Ada"}});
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
    EXPECT_EQ(e.rfind(c.expected, 0), 0u) << c.target << ": " << e;
    EXPECT_EQ(files_in(other.path()), before) << c.target;
  }
  EXPECT_EQ(names(ok("interviews_list")), (std::vector<std::string>{"Ada"}));
}

TEST_F(BackupTest, ImportRestoresAnExportAndDropsLaterRecords) {
  upsert("interviews_upsert", {{"agent_name", "Before"}});
  ok("setting_set", {{"key", "profile_name"}, {"value", "Founder"}});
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
  auto next = store::open_database(db_path);
  ASSERT_TRUE(next.ok()) << next.error().display();
  for (const auto& f : files_in(dir.path()))
    EXPECT_TRUE(f == "vantoro.db" || f == "vantoro.db-wal" || f == "vantoro.db-shm") << f;
  // The source was only read.
  RawDb src(snapshot);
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
    RawDb reader(foreign);
    ASSERT_EQ(reader.exec("BEGIN; SELECT count(*) FROM settings;"), "");
    for (int k = 0; k < 50; ++k)
      ASSERT_EQ(f.exec("INSERT INTO settings VALUES ('foreign" + std::to_string(k) + "', 'x')"), "");
    std::ifstream in(foreign.string() + "-wal", std::ios::binary);
    journal.assign(std::istreambuf_iterator<char>(in), {});
    reader.exec("COMMIT");
  }
  ASSERT_GT(journal.size(), 1000u);
  for (const char* name : {"vantoro.db.import-wal", "vantoro.db.previous-wal"})
    std::ofstream(dir.path() / name, std::ios::binary) << journal;
  std::ofstream(dir.path() / "vantoro.db.previous", std::ios::binary) << "stale";

  upsert("interviews_upsert", {{"agent_name", "Exported"}});
  fs::path snapshot = other.path() / "snap.db";
  ok("db_export", {{"target", snapshot.string()}});
  EXPECT_TRUE(ok("db_import", {{"source", snapshot.string()}}).is_null());
  EXPECT_EQ(names(ok("interviews_list")), (std::vector<std::string>{"Exported"}));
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
    ASSERT_EQ(raw.exec("CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT);"
                       "INSERT INTO settings VALUES ('ai_model', 'm');"),
              "");
  }
  upsert("interviews_upsert", {{"agent_name", "Gone after import"}});
  EXPECT_TRUE(ok("db_import", {{"source", source.string()}}).is_null());
  EXPECT_EQ(ok("setting_get", {{"key", "ai_model"}}), "m");
  for (const char* list : {"interviews_list", "pains_list", "features_list", "customers_list", "decisions_list",
                           "build_logs_list", "metrics_list", "launch_tasks_list", "content_list", "schedule_list"})
    EXPECT_EQ(ok(list), Json::array()) << list;
  RawDb check(db_path);
  EXPECT_EQ(count_schema(check, "table"), 14u);
  EXPECT_EQ(count_schema(check, "index"), 8u);
}

TEST_F(BackupTest, ImportReadsASourceWhoseChangesAreInItsJournal) {
  fs::path source = other.path() / "live.db";
  RawDb live(source);  // stays open, as another running copy of the program would
  ASSERT_EQ(live.exec("PRAGMA journal_mode=WAL;"), "");
  ASSERT_EQ(live.exec(store::kSchemaSql), "");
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
      {conflicting, "database error: no such column: start_iso"},
  };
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
  EXPECT_EQ(ok("interviews_list").size(), 2u);
  auto next = store::open_database(db_path);
  ASSERT_TRUE(next.ok()) << next.error().display();
  // Reading a source did not leave journal files beside it.
  for (const auto& f : files_in(other.path())) EXPECT_FALSE(f.ends_with("-wal") || f.ends_with("-shm")) << f;
}

TEST_F(BackupTest, ResetEmptiesEveryTableAndKeepsThemUsable) {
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
  fs::path snapshot = other.path() / "before-reset.db";
  ok("db_export", {{"target", snapshot.string()}});

  EXPECT_TRUE(ok("db_reset").is_null());
  for (const char* list : {"interviews_list", "pains_list", "features_list", "customers_list", "decisions_list",
                           "build_logs_list", "metrics_list", "launch_tasks_list", "content_list", "schedule_list"})
    EXPECT_EQ(ok(list), Json::array()) << list;
  EXPECT_EQ(ok("focus_list", {{"date", "2025-01-01"}}), Json::array());
  EXPECT_TRUE(ok("setting_get", {{"key", "k"}}).is_null());
  EXPECT_EQ(ok("stats_summary"), (Json{{"waitlist", 0}, {"trial", 0}, {"paying", 0}, {"mrr", 0.0}}));
  RawDb raw(db_path);
  EXPECT_EQ(raw.scalar("SELECT (SELECT count(*) FROM pain_interview_links) + (SELECT count(*) FROM feature_pain_links)"),
            "0");
  EXPECT_EQ(count_schema(raw, "table"), 14u);

  // A table that cannot be emptied does not stop the others.
  upsert("interviews_upsert", {{"agent_name", "A"}});
  ok("setting_set", {{"key", "k"}, {"value", "v"}});
  ASSERT_EQ(raw.exec("DROP TABLE decisions"), "");
  EXPECT_TRUE(ok("db_reset").is_null());
  EXPECT_EQ(ok("interviews_list"), Json::array());
  EXPECT_TRUE(ok("setting_get", {{"key", "k"}}).is_null());

  // An earlier export brings everything back.
  EXPECT_TRUE(ok("db_import", {{"source", snapshot.string()}}).is_null());
  EXPECT_EQ(ok("pains_list")[0]["link_count"], 1);
  EXPECT_EQ(ok("setting_get", {{"key", "k"}}), "v");
  EXPECT_EQ(ok("stats_summary")["paying"], 1);
}

TEST_F(BackupTest, AWriteWaitsForAnotherConnectionsWriteLock) {
  RawDb other_process(db_path);
  ASSERT_EQ(other_process.exec("BEGIN IMMEDIATE; INSERT INTO settings VALUES ('theirs', '1');"), "");
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other_process.exec("COMMIT");
  });
  // Reads go on while the other side holds its write lock.
  EXPECT_TRUE(ok("setting_get", {{"key", "theirs"}}).is_null());
  std::string id = upsert("interviews_upsert", {{"agent_name", "Mine"}});
  EXPECT_TRUE(ok("setting_set", {{"key", "mine"}, {"value", "2"}}).is_null());
  release.join();
  EXPECT_FALSE(id.empty());
  EXPECT_EQ(ok("setting_get", {{"key", "theirs"}}), "1");
  EXPECT_EQ(ok("setting_get", {{"key", "mine"}}), "2");
}

}  // namespace
}  // namespace vantoro::testing
