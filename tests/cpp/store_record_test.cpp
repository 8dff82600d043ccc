// Record commands through the dispatcher: upserts, value conversion, lists, deletes, links, settings.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "store_test_support.hpp"
#include "test_support.hpp"

namespace vantoro::testing {
namespace {

// Checks the commands that write, list, link and delete records, and the settings store, through
// the dispatcher. Most tests upsert a payload, keep the returned id and read the row back with a
// get or list command. A raw connection to the same database file is used where a reply cannot
// show the stored state, or to create rows and failures that the commands do not produce. Row
// order and update stamps depend on the clock, so tick() separates writes whose times are
// compared.
class RecordTest : public DispatcherFixture {
 protected:
  // A reply that is not a string is recorded as a failure and turned into an empty id, so the test
  // goes on without an exception from get().
  std::string upsert(const std::string& cmd, const Json& payload) {
    Json r = ok(cmd, {{"payload", payload}});
    EXPECT_TRUE(r.is_string()) << cmd << " " << r.dump();
    return r.is_string() ? r.get<std::string>() : "";
  }
  Json interview(const std::string& id) { return ok("interviews_get", {{"id", id}}); }
  // Store timestamps of two writes must differ to show which one stamped a row.
  static void tick() { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }
  // Keeps the reply order, which lets the list tests compare order and content at once.
  static std::vector<std::string> ids(const Json& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r["id"].get<std::string>());
    return out;
  }
};

TEST_F(RecordTest, CreateFillsDefaultsIdAndStamps) {
  std::string id = upsert("interviews_upsert", {{"agent_name", "Ada"}});
  EXPECT_TRUE(is_uuid_v4(id)) << id;
  Json row = interview(id);
  EXPECT_EQ(row["agent_name"], "Ada");
  EXPECT_EQ(row["status"], "raw");
  EXPECT_TRUE(row["deleted_at"].is_null());
  EXPECT_TRUE(row["brokerage"].is_null());
  EXPECT_TRUE(is_store_timestamp(row["created_at"].get<std::string>())) << row["created_at"];
  // Both stamps must hold the same value on creation, so equal stamps mark a row that was never
  // changed.
  EXPECT_EQ(row["created_at"], row["updated_at"]);
  // Every column of the table comes back, keyed by its name.
  EXPECT_EQ(row.size(), 15u);
}

TEST_F(RecordTest, PartialUpdateChangesOnlyNamedColumnsAndUpdatedAt) {
  std::string id = upsert("interviews_upsert", {{"agent_name", "Ada"}, {"brokerage", "North"}, {"date", "2025-01-02"}});
  Json before = interview(id);
  tick();
  // The payload names an existing id, so this updates the row and returns that same id.
  EXPECT_EQ(upsert("interviews_upsert", {{"id", id}, {"notes", "called back"}}), id);
  Json after = interview(id);
  EXPECT_EQ(after["notes"], "called back");
  EXPECT_NE(after["updated_at"], before["updated_at"]);
  // Columns missing from the payload must keep their values; writing null or the default for them
  // would lose data on every partial edit.
  for (const char* col : {"agent_name", "brokerage", "date", "status", "created_at", "deleted_at"})
    EXPECT_EQ(after[col], before[col]) << col;
}

TEST_F(RecordTest, PayloadWithOnlyIdChangesNothing) {
  std::string id = upsert("pains_upsert", {{"description", "slow CRM"}});
  Json before = ok("pains_list");
  tick();
  // With no column left to write, the command still answers with the id but must not touch
  // updated_at. The tick above makes a new stamp visible.
  EXPECT_EQ(upsert("pains_upsert", {{"id", id}}), id);
  // Computed and store-owned members are not payload columns either.
  EXPECT_EQ(upsert("pains_upsert", {{"id", id}, {"link_count", 9}, {"updated_at", "x"}, {"created_at", "y"}}), id);
  // Comparing the whole list also shows that link_count, updated_at and created_at from the
  // payload were ignored.
  EXPECT_EQ(ok("pains_list"), before);
}

// Only a text that is not empty is taken as an id. An empty text, null, a number or an array is
// replaced by a new UUID instead of being refused.
TEST_F(RecordTest, IdRules) {
  struct Case {
    Json id;
    bool kept;
  } cases[] = {{"my-own-id", true}, {"", false}, {nullptr, false}, {5, false}, {Json::array({"x"}), false}};
  for (const auto& c : cases) {
    std::string id = upsert("customers_upsert", {{"id", c.id}, {"name", "N"}});
    if (c.kept) {
      EXPECT_EQ(id, c.id.get<std::string>());
    } else {
      EXPECT_TRUE(is_uuid_v4(id)) << c.id.dump() << " -> " << id;
    }
    // Ids are looked up in one table only, so a customer's id finds no interview.
    EXPECT_FALSE(ok("interviews_get", {{"id", id}}).is_object());
    // Customers are listed newest first, so the row just written is at the front.
    EXPECT_EQ(ids(ok("customers_list"))[0], id);
  }
}

// Each case writes one value and checks it twice: as it comes back in JSON and as the engine
// stored it. An unsigned number above the signed 64-bit range becomes a real, booleans become 1
// and 0, and arrays and objects become compact JSON text.
TEST_F(RecordTest, JsonValuesBecomeDatabaseValues) {
  struct Case {
    const char* column;
    Json given;
    Json read_back;
    const char* storage;  // the engine's typeof()
  } cases[] = {
      {"order_index", 2.5, 2.5, "real"},
      {"order_index", 2.0, 2, "integer"},  // integer affinity folds the whole real
      {"order_index", 7, 7, "integer"},
      {"order_index", true, 1, "integer"},
      {"order_index", false, 0, "integer"},
      {"order_index", 18446744073709551615ull, 18446744073709551615.0, "real"},
      {"order_index", -9223372036854775807LL - 1, -9223372036854775807LL - 1, "integer"},
      {"order_index", "3", 3, "integer"},  // text is bound unchanged; the column's affinity applies
      {"description", Json::array({"a", 1, nullptr}), "[\"a\",1,null]", "text"},
      {"description", Json{{"k", Json::array({true})}}, "{\"k\":[true]}", "text"},
      {"description", "é ' \"; DROP TABLE features; --", "é ' \"; DROP TABLE features; --", "text"},
      {"description", nullptr, nullptr, "null"},
      {"priority", 1e300, 1e300, "real"},
  };
  RawDb raw(db_path);
  for (const auto& c : cases) {
    std::string id = upsert("features_upsert", {{"name", "F"}, {c.column, c.given}});
    Json row;
    // Rows of earlier cases stay in the table, so the new one is picked by id.
    for (const auto& r : ok("features_list"))
      if (r["id"] == id) row = r;
    EXPECT_EQ(row[c.column], c.read_back) << c.column << " " << c.given.dump();
    // Json compares 2 and 2.0 as equal, so only typeof() can tell an integer from a real here. The
    // column name is joined into the SQL because a name cannot be a bound parameter.
    EXPECT_EQ(raw.scalar(std::string("SELECT typeof(") + c.column + ") FROM features WHERE id = '" + id + "'"),
              c.storage)
        << c.given.dump();
  }
  // One row per case, and the table still exists: the text with DROP TABLE was stored as data.
  EXPECT_EQ(raw.scalar("SELECT count(*) FROM features"), std::to_string(std::size(cases)));
}

TEST_F(RecordTest, PayloadKeysNeverReachTheStatementText) {
  // The second key is no column name and is dropped. The third is a real column but not one a
  // payload may set, so an upsert cannot delete a record.
  std::string id = upsert("interviews_upsert", {{"agent_name", "A"}, {"notes = 'x' --", "evil"}, {"deleted_at", "now"}});
  Json row = interview(id);
  EXPECT_TRUE(row["notes"].is_null());
  EXPECT_TRUE(row["deleted_at"].is_null());
  EXPECT_EQ(row.size(), 15u);
}

TEST_F(RecordTest, PayloadShapeErrors) {
  const char* generic[] = {"interviews_upsert", "pains_upsert",   "features_upsert", "customers_upsert",
                           "decisions_upsert",  "launch_tasks_upsert", "content_upsert", "focus_upsert",
                           "schedule_upsert"};
  // The shape is checked before any column, so these commands share one message. An empty object
  // is not refused here; it goes on to the engine, as the next test shows for pains.
  for (const char* cmd : generic)
    for (const Json& p : {Json::array(), Json("x"), Json(5), Json(nullptr)})
      EXPECT_EQ(err(cmd, {{"payload", p}}), "payload must be an object") << cmd << " " << p.dump();
  // The commands keyed by day report a missing date for every bad shape, even an array. The date
  // must be a text, so the number 20250101 is refused too.
  for (const char* cmd : {"build_logs_upsert", "metrics_upsert"})
    for (const Json& p : {Json::array(), Json::object(), Json{{"date", 20250101}}, Json{{"date", nullptr}}})
      EXPECT_EQ(err(cmd, {{"payload", p}}), "date required") << cmd << " " << p.dump();
  RawDb raw(db_path);
  // The refused payloads must not leave a row behind.
  EXPECT_EQ(raw.scalar("SELECT (SELECT count(*) FROM build_logs) + (SELECT count(*) FROM metrics_snapshots)"), "0");
}

TEST_F(RecordTest, MissingRequiredColumnsFailWithTheEngineMessage) {
  struct Case {
    const char* cmd;
    Json payload;
    const char* expected;
  } cases[] = {
      {"interviews_upsert", {{"notes", "n"}}, "database error: NOT NULL constraint failed: interviews.agent_name"},
      {"pains_upsert", Json::object(), "database error: NOT NULL constraint failed: pains.description"},
      {"content_upsert", {{"title", "t"}}, "database error: NOT NULL constraint failed: content_calendar.platform"},
      {"content_upsert", {{"platform", "x"}}, "database error: NOT NULL constraint failed: content_calendar.title"},
      {"decisions_upsert", {{"date", "2025-01-01"}}, "database error: NOT NULL constraint failed: decisions.summary"},
      {"focus_upsert", {{"task", "t"}}, "database error: NOT NULL constraint failed: today_focus.date"},
  };
  // Required columns are not checked beforehand; the engine's constraint message is passed on with
  // a prefix. It names the table and not the command: content_upsert writes content_calendar and
  // focus_upsert writes today_focus.
  for (const auto& c : cases) EXPECT_EQ(err(c.cmd, {{"payload", c.payload}}), c.expected) << c.cmd;
  // An update that sets a required column to null fails too and changes nothing.
  std::string id = upsert("interviews_upsert", {{"agent_name", "Ada"}});
  EXPECT_EQ(err("interviews_upsert", {{"payload", {{"id", id}, {"agent_name", nullptr}, {"notes", "x"}}}}),
            "database error: NOT NULL constraint failed: interviews.agent_name");
  // The update is one unit: the valid notes value must not be saved when agent_name fails.
  EXPECT_TRUE(interview(id)["notes"].is_null());
}

TEST_F(RecordTest, ListsFollowTheirOrdering) {
  // interviews: by date, or created_at when there is no date, newest first
  std::string i_old = upsert("interviews_upsert", {{"agent_name", "a"}, {"date", "2020-01-01"}});
  std::string i_nodate = upsert("interviews_upsert", {{"agent_name", "b"}});  // created now: sorts first
  std::string i_new = upsert("interviews_upsert", {{"agent_name", "c"}, {"date", "2024-05-05"}});
  // The row without a date sorts by created_at. A current timestamp is greater as text than
  // "2024-05-05", so it comes before both dated rows.
  EXPECT_EQ(ids(ok("interviews_list")), (std::vector<std::string>{i_nodate, i_new, i_old}));

  // pains: frequency desc, then priority asc
  std::string p1 = upsert("pains_upsert", {{"description", "a"}, {"frequency_count", 1}, {"priority", 1}});
  std::string p2 = upsert("pains_upsert", {{"description", "b"}, {"frequency_count", 5}, {"priority", 4}});
  // Ties with p2 on frequency 5 and wins by the lower priority, 2 before 4. p1 has the best
  // priority but the lowest frequency and comes last.
  std::string p3 = upsert("pains_upsert", {{"description", "c"}, {"frequency_count", 5}, {"priority", 2}});
  EXPECT_EQ(ids(ok("pains_list")), (std::vector<std::string>{p3, p2, p1}));

  // features: order_index asc, then priority asc
  std::string f1 = upsert("features_upsert", {{"name", "a"}, {"order_index", 2}, {"priority", 1}});
  std::string f2 = upsert("features_upsert", {{"name", "b"}, {"order_index", 1}, {"priority", 5}});
  // Shares order_index 1 with f2, so priority 2 puts it ahead of 5. f1 has priority 1 but a higher
  // order_index and ends up last.
  std::string f3 = upsert("features_upsert", {{"name", "c"}, {"order_index", 1}, {"priority", 2}});
  EXPECT_EQ(ids(ok("features_list")), (std::vector<std::string>{f3, f2, f1}));

  // decisions: date desc, then created_at desc
  std::string d1 = upsert("decisions_upsert", {{"date", "2025-01-01"}, {"summary", "a"}});
  // d1 and d2 share a date, so created_at decides between them and must differ.
  tick();
  std::string d2 = upsert("decisions_upsert", {{"date", "2025-01-01"}, {"summary", "b"}});
  // Written last but with the oldest date, so it shows that the date is compared before
  // created_at.
  std::string d3 = upsert("decisions_upsert", {{"date", "2024-01-01"}, {"summary", "c"}});
  EXPECT_EQ(ids(ok("decisions_list")), (std::vector<std::string>{d2, d1, d3}));

  // customers: created_at desc
  std::string c1 = upsert("customers_upsert", {{"name", "a"}});
  tick();
  std::string c2 = upsert("customers_upsert", {{"name", "b"}});
  EXPECT_EQ(ids(ok("customers_list")), (std::vector<std::string>{c2, c1}));

  // launch tasks: category, order_index, created_at ascending
  std::string l1 = upsert("launch_tasks_upsert", {{"category", "b"}, {"task", "x"}});
  std::string l2 = upsert("launch_tasks_upsert", {{"category", "a"}, {"task", "y"}, {"order_index", 2}});
  // Category "a" comes before "b" although the "b" task was created first; within "a", order_index
  // 1 comes before 2.
  std::string l3 = upsert("launch_tasks_upsert", {{"category", "a"}, {"task", "z"}, {"order_index", 1}});
  EXPECT_EQ(ids(ok("launch_tasks_list")), (std::vector<std::string>{l3, l2, l1}));

  // content: by date or created_at, newest first
  std::string k1 = upsert("content_upsert", {{"platform", "p"}, {"title", "a"}, {"date", "2021-01-01"}});
  std::string k2 = upsert("content_upsert", {{"platform", "p"}, {"title", "b"}, {"date", "2023-01-01"}});
  EXPECT_EQ(ids(ok("content_list")), (std::vector<std::string>{k2, k1}));

  // build logs newest day first, metrics oldest day first
  std::string b1 = upsert("build_logs_upsert", {{"date", "2025-01-01"}});
  std::string b2 = upsert("build_logs_upsert", {{"date", "2025-02-01"}});
  EXPECT_EQ(ids(ok("build_logs_list")), (std::vector<std::string>{b2, b1}));
  std::string m1 = upsert("metrics_upsert", {{"date", "2025-02-01"}});
  std::string m2 = upsert("metrics_upsert", {{"date", "2025-01-01"}});
  EXPECT_EQ(ids(ok("metrics_list")), (std::vector<std::string>{m2, m1}));

  // focus: only the asked day, by order_index then created_at
  std::string t1 = upsert("focus_upsert", {{"date", "2025-03-03"}, {"task", "a"}, {"order_index", 1}});
  std::string t2 = upsert("focus_upsert", {{"date", "2025-03-03"}, {"task", "b"}, {"order_index", 0}});
  // Another day's task must not appear in the list asked for below.
  upsert("focus_upsert", {{"date", "2025-03-04"}, {"task", "c"}});
  EXPECT_EQ(ids(ok("focus_list", {{"date", "2025-03-03"}})), (std::vector<std::string>{t2, t1}));
  // A day without tasks gives an empty array, not null or an error.
  EXPECT_EQ(ok("focus_list", {{"date", "1999-01-01"}}), Json::array());
}

TEST_F(RecordTest, SoftDeleteHidesButKeepsRowAndLinks) {
  std::string i = upsert("interviews_upsert", {{"agent_name", "Ada"}});
  std::string p = upsert("pains_upsert", {{"description", "d"}});
  EXPECT_TRUE(ok("pains_link_interview", {{"painId", p}, {"interviewId", i}}).is_null());
  EXPECT_EQ(ok("pains_interviews", {{"painId", p}}).size(), 1u);

  EXPECT_TRUE(ok("interviews_delete", {{"id", i}}).is_null());
  EXPECT_EQ(ok("interviews_list"), Json::array());
  // The link row still exists, but the list of a pain's interviews leaves out deleted ones.
  EXPECT_EQ(ok("pains_interviews", {{"painId", p}}), Json::array());
  // Reading by id still returns a deleted record; only the lists hide it.
  Json row = interview(i);
  ASSERT_TRUE(row.is_object());
  EXPECT_TRUE(is_store_timestamp(row["deleted_at"].get<std::string>()));
  // The delete writes one timestamp to both columns, so deletion also counts as an update.
  EXPECT_EQ(row["deleted_at"], row["updated_at"]);
  // The count is taken over links and not over live interviews, so it stays 1 while the list above
  // is empty.
  EXPECT_EQ(ok("pains_list")[0]["link_count"], 1);

  // Changing a deleted record keeps it deleted.
  upsert("interviews_upsert", {{"id", i}, {"notes", "n"}});
  EXPECT_EQ(interview(i)["notes"], "n");
  EXPECT_EQ(ok("interviews_list"), Json::array());

  // Every soft-delete table and an unknown id.
  struct Case {
    const char* upsert;
    Json payload;
    const char* del;
    const char* list;
    const char* table;
  } cases[] = {{"pains_upsert", {{"description", "x"}}, "pains_delete", "pains_list", "pains"},
               {"features_upsert", {{"name", "x"}}, "features_delete", "features_list", "features"},
               {"customers_upsert", {{"name", "x"}}, "customers_delete", "customers_list", "customers"},
               {"decisions_upsert", {{"date", "d"}, {"summary", "s"}}, "decisions_delete", "decisions_list",
                "decisions"}};
  RawDb raw(db_path);
  for (const auto& c : cases) {
    // Earlier steps left a pain in the table, so sizes are compared with the count before the
    // insert instead of with fixed numbers.
    size_t n = ok(c.list).size();
    std::string id = upsert(c.upsert, c.payload);
    EXPECT_EQ(ok(c.list).size(), n + 1);
    EXPECT_TRUE(ok(c.del, {{"id", id}}).is_null());
    // Deleting an unknown id succeeds with null and must leave the other rows alone, which the
    // size check below confirms.
    EXPECT_TRUE(ok(c.del, {{"id", "no-such-id"}}).is_null());
    EXPECT_EQ(ok(c.list).size(), n) << c.del;
    // The lists no longer show the row, so the raw connection checks that it is still there and
    // marked.
    EXPECT_NE(raw.scalar(std::string("SELECT deleted_at FROM ") + c.table + " WHERE id = '" + id + "'"), "<null>");
  }
}

// Records in these tables are really removed. The payloads carry fixed ids, because writing the
// same id again shows whether the old row is gone.
TEST_F(RecordTest, HardDeleteRemovesRowsAndTheIdCanBeUsedAgain) {
  struct Case {
    const char* upsert;
    Json payload;
    const char* del;
    const char* table;
  } cases[] = {{"focus_upsert", {{"id", "f1"}, {"date", "2025-01-01"}, {"task", "t"}}, "focus_delete", "today_focus"},
               {"launch_tasks_upsert", {{"id", "l1"}, {"category", "c"}, {"task", "t"}}, "launch_tasks_delete",
                "launch_tasks"},
               {"content_upsert", {{"id", "k1"}, {"platform", "p"}, {"title", "t"}}, "content_delete",
                "content_calendar"},
               {"schedule_upsert", {{"id", "s1"}, {"title", "t"}, {"start_iso", "2025-01-01T00:00:00Z"}},
                "schedule_delete", "schedule_events"}};
  RawDb raw(db_path);
  for (const auto& c : cases) {
    std::string id = upsert(c.upsert, c.payload);
    std::string count = std::string("SELECT count(*) FROM ") + c.table;
    EXPECT_EQ(raw.scalar(count), "1");
    EXPECT_TRUE(ok(c.del, {{"id", id}}).is_null());
    EXPECT_EQ(raw.scalar(count), "0") << c.del;
    // A second delete finds no row and still answers null.
    EXPECT_TRUE(ok(c.del, {{"id", id}}).is_null());
    // The same payload now inserts a new row under the old id, and the count goes from 0 back to
    // 1.
    EXPECT_EQ(upsert(c.upsert, c.payload), id);
    EXPECT_EQ(raw.scalar(count), "1");
  }
}

TEST_F(RecordTest, LinksAreIdempotentAndChecked) {
  std::string i = upsert("interviews_upsert", {{"agent_name", "A"}, {"date", "2025-01-01"}});
  std::string i2 = upsert("interviews_upsert", {{"agent_name", "B"}, {"date", "2025-02-01"}});
  std::string p = upsert("pains_upsert", {{"description", "d"}});
  std::string f = upsert("features_upsert", {{"name", "f"}});
  // Linking the same pair a second time must neither fail nor add a second link; the counts
  // further down would show it.
  for (int k = 0; k < 2; ++k) {
    EXPECT_TRUE(ok("pains_link_interview", {{"painId", p}, {"interviewId", i}}).is_null());
    EXPECT_TRUE(ok("features_link_pain", {{"featureId", f}, {"painId", p}}).is_null());
  }
  ok("pains_link_interview", {{"painId", p}, {"interviewId", i2}});
  // The interviews of a pain come newest date first, so i2 from February precedes i from January
  // although it was linked later.
  EXPECT_EQ(ids(ok("pains_interviews", {{"painId", p}})), (std::vector<std::string>{i2, i}));
  Json pain = ok("pains_list")[0];
  // Three link calls were made for this pain, but two of them named the same interview, so the
  // count is 2.
  EXPECT_EQ(pain["link_count"], 2);
  EXPECT_EQ(pain["feature_count"], 1);
  EXPECT_EQ(ok("features_list")[0]["pain_count"], 1);
  Json fp = ok("features_pains", {{"featureId", f}});
  ASSERT_EQ(fp.size(), 1u);
  EXPECT_EQ(fp[0]["description"], "d");
  // The pains of a feature come back as plain rows; link_count is computed only for the pains
  // list.
  EXPECT_FALSE(fp[0].contains("link_count"));

  // Each case has one valid end and one unknown end. Both ends of both link tables must be refused
  // by the engine's foreign keys, so no link can point to a record that does not exist.
  for (const auto& [cmd, args] : std::vector<std::pair<std::string, Json>>{
           {"pains_link_interview", {{"painId", p}, {"interviewId", "nope"}}},
           {"pains_link_interview", {{"painId", "nope"}, {"interviewId", i}}},
           {"features_link_pain", {{"featureId", "nope"}, {"painId", p}}},
           {"features_link_pain", {{"featureId", f}, {"painId", "nope"}}}})
    EXPECT_EQ(err(cmd, args), "database error: FOREIGN KEY constraint failed") << args.dump();

  EXPECT_TRUE(ok("pains_unlink_interview", {{"painId", p}, {"interviewId", i}}).is_null());
  // Unlinking a pair that was never linked is no error: nothing is inserted, so no foreign key is
  // checked. The count below falls from 2 to 1 because of the first call only.
  EXPECT_TRUE(ok("pains_unlink_interview", {{"painId", p}, {"interviewId", "nope"}}).is_null());
  EXPECT_EQ(ok("pains_list")[0]["link_count"], 1);
  // A soft-deleted pain disappears from its feature's list; the link stays counted.
  ok("pains_delete", {{"id", p}});
  EXPECT_EQ(ok("features_pains", {{"featureId", f}}), Json::array());
  // As with interviews, the count includes the link to a deleted record while the list leaves that
  // record out.
  EXPECT_EQ(ok("features_list")[0]["pain_count"], 1);
}

// Build logs and metrics have one row per date, and the date decides between insert and update. An
// id in the payload is used only when the date is new.
TEST_F(RecordTest, ByDateUpsertKeepsOneRowPerDay) {
  std::string first = upsert("build_logs_upsert", {{"id", "log-a"}, {"date", "2025-04-01"}, {"raw_content", "one"},
                                                   {"structured_content_json", Json::array({1})}});
  EXPECT_EQ(first, "log-a");
  Json before = ok("build_logs_get_by_date", {{"date", "2025-04-01"}});
  tick();
  // The date already has a row, so the stored id log-a is returned and log-b is dropped. Callers
  // must use the returned id and not the one they sent.
  EXPECT_EQ(upsert("build_logs_upsert", {{"id", "log-b"}, {"date", "2025-04-01"}, {"raw_content", "two"}}), "log-a");
  Json logs = ok("build_logs_list");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0]["id"], "log-a");
  EXPECT_EQ(logs[0]["raw_content"], "two");
  // The second payload did not name this column, so the array from the first write stays, stored
  // as the text "[1]".
  EXPECT_EQ(logs[0]["structured_content_json"], "[1]");
  // The update keeps the first creation time and moves only updated_at.
  EXPECT_EQ(logs[0]["created_at"], before["created_at"]);
  EXPECT_NE(logs[0]["updated_at"], before["updated_at"]);
  EXPECT_TRUE(ok("build_logs_get_by_date", {{"date", "2000-01-01"}}).is_null());
  // Any text is a date, also the empty one.
  EXPECT_TRUE(is_uuid_v4(upsert("build_logs_upsert", {{"date", ""}})));

  std::string m = upsert("metrics_upsert", {{"date", "2025-04-01"}, {"mrr", 10}, {"paying_customers", 1}});
  Json snap = ok("metrics_list")[0];
  // Metrics rows have no updated_at column, so the update path must not try to stamp one.
  EXPECT_FALSE(snap.contains("updated_at"));
  tick();
  EXPECT_EQ(upsert("metrics_upsert", {{"id", "other"}, {"date", "2025-04-01"}, {"mrr", 12.5}}), m);
  // This holds the whole list, while snap above is a single row.
  Json snap2 = ok("metrics_list");
  ASSERT_EQ(snap2.size(), 1u);
  EXPECT_EQ(snap2[0]["mrr"], 12.5);
  // Only mrr was sent the second time, so the customer count from the first write is kept.
  EXPECT_EQ(snap2[0]["paying_customers"], 1);
  EXPECT_EQ(snap2[0]["created_at"], snap["created_at"]);
  EXPECT_EQ(snap2[0].size(), 7u);
  // Only the date and id: nothing else to change, the row stays as it is.
  EXPECT_EQ(upsert("metrics_upsert", {{"date", "2025-04-01"}}), m);
  EXPECT_EQ(ok("metrics_list"), snap2);
}

TEST_F(RecordTest, Settings) {
  // An unknown key reads as null, which keeps it apart from a key stored with an empty text,
  // checked below.
  EXPECT_TRUE(ok("setting_get", {{"key", "never"}}).is_null());
  EXPECT_TRUE(ok("setting_set", {{"key", "theme"}, {"value", "dark"}}).is_null());
  EXPECT_EQ(ok("setting_get", {{"key", "theme"}}), "dark");
  ok("setting_set", {{"key", "theme"}, {"value", ""}});
  EXPECT_EQ(ok("setting_get", {{"key", "theme"}}), "");
  ok("setting_set", {{"key", "customer_activity:abc"}, {"value", "[{\"a\":1}]"}});
  // The value looks like JSON but comes back as the same text, not parsed into an array.
  EXPECT_EQ(ok("setting_get", {{"key", "customer_activity:abc"}}), "[{\"a\":1}]");
  RawDb raw(db_path);
  // The setting_set calls here write texts, so the raw connection creates a NULL value. It reads
  // the same as a missing key.
  EXPECT_EQ(raw.exec("INSERT INTO settings (key, value) VALUES ('nullish', NULL)"), "");
  EXPECT_TRUE(ok("setting_get", {{"key", "nullish"}}).is_null());
  // A failed read answers null instead of an error.
  EXPECT_EQ(raw.exec("DROP TABLE settings"), "");
  EXPECT_TRUE(ok("setting_get", {{"key", "theme"}}).is_null());
  // Writing reports the failure that reading hides, so a lost setting does not pass unnoticed.
  EXPECT_EQ(err("setting_set", {{"key", "k"}, {"value", "v"}}), "database error: no such table: settings");
}

// Shows how each kind of stored value reaches JSON. The rows are written directly because
// infinities, broken UTF-8 and blobs are not values that a JSON payload can carry.
TEST_F(RecordTest, RowObjectsMapStorageClasses) {
  RawDb raw(db_path);
  ASSERT_EQ(raw.exec("INSERT INTO interviews (id, agent_name, years_experience, willingness_to_pay, notes, "
                     "raw_transcript, created_at, updated_at) VALUES "
                     "('x', 'A', 12, 9e999, CAST(X'4142FF43' AS TEXT), X'0001', 'c', 'u'), "
                     "('y', 'B', 2.5, -9e999, 'ok', NULL, 'c', 'u')"),
            "");
  Json row = interview("x");
  EXPECT_EQ(row["years_experience"], 12);
  EXPECT_TRUE(row["willingness_to_pay"].is_null());  // +inf
  // The byte FF cannot occur in UTF-8 and is replaced by U+FFFD, while the text around it is kept.
  // The literal is split because C is a hex digit and would otherwise be read as part of the \xBD
  // escape.
  EXPECT_EQ(row["notes"], "AB\xEF\xBF\xBD" "C");
  EXPECT_TRUE(row["raw_transcript"].is_null());      // blob
  Json other = interview("y");
  EXPECT_EQ(other["years_experience"], 2.5);
  EXPECT_TRUE(other["willingness_to_pay"].is_null());  // -inf
  EXPECT_TRUE(other["raw_transcript"].is_null());
  // The reply is valid JSON text.
  auto r = call("interviews_get", {{"id", "x"}});
  // The raw reply body has to parse and give the same row. An unreplaced FF byte would make the
  // parser throw.
  EXPECT_EQ(Json::parse(r.body()), row);
}

}  // namespace
}  // namespace vantoro::testing
