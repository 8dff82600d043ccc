// Summary, activity feed and search through the dispatcher.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "store_test_support.hpp"
#include "test_support.hpp"

namespace vantoro::testing {
namespace {

// Checks the read-only commands that combine several tables: the customer summary, the recent
// activity feed and the search over all kinds. Tests fill the database with upsert commands and
// compare the replies with exact JSON. Where a state cannot be reached through commands, such as
// an infinite amount or a dropped table, a second raw connection to the same file creates it.
class QueryTest : public DispatcherFixture {
 protected:
  std::string upsert(const std::string& cmd, const Json& payload) {
    Json r = ok(cmd, {{"payload", payload}});
    return r.is_string() ? r.get<std::string>() : "";
  }
  // The feed sorts by creation time, so writes whose order is checked need different timestamps.
  static void tick() { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }
};

TEST_F(QueryTest, EmptyDatabase) {
  EXPECT_EQ(ok("stats_summary"), (Json{{"waitlist", 0}, {"trial", 0}, {"paying", 0}, {"mrr", 0.0}}));
  EXPECT_EQ(ok("recent_activity"), Json::array());
  EXPECT_EQ(ok("search_all", {{"query", ""}}), Json::array());
}

TEST_F(QueryTest, SummaryCountsLiveCustomersByExactStage) {
  struct Customer {
    const char* stage;
    double mrr;
    bool deleted;
  } customers[] = {{"waitlist", 0, false}, {"waitlist", 0, false}, {"trial", 5, false}, {"paying", 49.5, false},
                   {"paying", 100, false}, {"paying", 1000, true},  {"Paying", 70, false}, {"churned", 30, false},
                   {"trial", 0, true}};
  for (const auto& c : customers) {
    std::string id = upsert("customers_upsert", {{"name", "c"}, {"stage", c.stage}, {"mrr", c.mrr}});
    if (c.deleted) ok("customers_delete", {{"id", id}});
  }
  // With no stage given the customer lands in waitlist, which makes three there.
  upsert("customers_upsert", {{"name", "default stage"}});
  Json s = ok("stats_summary");
  // Only live rows with stage exactly "paying" add to mrr: 49.5 + 100 = 149.5. The deleted 1000,
  // the 70 under "Paying", the trial's 5 and the churned 30 stay out.
  EXPECT_EQ(s, (Json{{"waitlist", 3}, {"trial", 1}, {"paying", 2}, {"mrr", 149.5}}));
  // Json treats 2 and 2.0 as equal, so the number types need their own checks.
  EXPECT_TRUE(s["paying"].is_number_integer());
  EXPECT_TRUE(s["mrr"].is_number_float());
}

TEST_F(QueryTest, SummaryMrrThatIsNotFiniteIsNull) {
  RawDb raw(db_path);
  // 9e999 is too large for a double and is stored as infinity. JSON has no such number, so the sum
  // becomes null while the count still works.
  ASSERT_EQ(raw.exec("INSERT INTO customers (id, name, stage, mrr, created_at, updated_at) "
                     "VALUES ('a', 'a', 'paying', 9e999, 'c', 'u')"),
            "");
  Json s = ok("stats_summary");
  EXPECT_EQ(s["paying"], 1);
  EXPECT_TRUE(s["mrr"].is_null());
}

TEST_F(QueryTest, RecentActivityFeed) {
  std::string i1 = upsert("interviews_upsert", {{"agent_name", "Ada"}});
  tick();
  std::string b1 = upsert("build_logs_upsert", {{"date", "2025-05-05"}});
  tick();
  std::string d1 = upsert("decisions_upsert", {{"date", "2025-05-05"}, {"summary", "Go"}});
  tick();
  std::string gone = upsert("interviews_upsert", {{"agent_name", "Gone"}});
  // A deleted record must leave the feed, so seven of the eight records created here remain.
  ok("interviews_delete", {{"id", gone}});
  tick();
  std::vector<std::string> more;
  for (int k = 0; k < 4; ++k) {
    more.push_back(upsert("decisions_upsert", {{"date", "d"}, {"summary", "s" + std::to_string(k)}}));
    tick();
  }
  // Later edits do not move a record up.
  upsert("interviews_upsert", {{"id", i1}, {"notes", "edited"}});

  // A negative limit means no limit. The full reply then serves as the reference for the limited
  // ones below.
  Json all = ok("recent_activity", {{"limit", -1}});
  ASSERT_EQ(all.size(), 7u);
  // Newest first, the four later decisions take places 0 to 3, so "Go" is at 4. Its created_at is
  // taken from the reply because it differs on each run.
  EXPECT_EQ(all[4], (Json{{"kind", "decision"}, {"id", d1}, {"title", "Go"}, {"created_at", all[4]["created_at"]}}));
  EXPECT_EQ(all[5]["kind"], "build_log");
  EXPECT_EQ(all[5]["title"], "2025-05-05");
  EXPECT_EQ(all[5]["id"], b1);
  EXPECT_EQ(all[6]["kind"], "interview");
  EXPECT_EQ(all[6]["title"], "Ada");
  EXPECT_EQ(all[0]["id"], more[3]);
  // Timestamps compare correctly as text even with fractions of different length, because '+'
  // sorts before '.' and before the digits: "02+00:00" comes before "02.123+00:00".
  for (size_t k = 1; k < all.size(); ++k) EXPECT_GE(all[k - 1]["created_at"], all[k]["created_at"]);

  struct Case {
    Json args;
    size_t size;
  } cases[] = {{Json::object(), 5}, {{{"limit", nullptr}}, 5}, {{{"limit", 2}}, 2}, {{{"limit", 0}}, 0},
               {{{"limit", -5}}, 7}, {{{"limit", 100}}, 7}};
  for (const auto& c : cases) {
    Json r = ok("recent_activity", c.args);
    EXPECT_EQ(r.size(), c.size) << c.args.dump();
    // A limited reply must be the start of the full one, not just any rows of the right number.
    // Without a limit, or with null, five rows come back.
    for (size_t k = 0; k < r.size(); ++k) EXPECT_EQ(r[k], all[k]);
  }
}

// Hits come grouped by kind in a fixed order: interviews, pains, features, customers, decisions.
// The expected id lists rely on that order.
TEST_F(QueryTest, SearchAcrossFiveKinds) {
  std::string iv = upsert("interviews_upsert", {{"agent_name", "Ada Lovelace"}, {"brokerage", "Analytical"},
                                                {"raw_transcript", "we lose leads in spreadsheets"}, {"notes", "x"}});
  std::string pn = upsert("pains_upsert", {{"description", "Spreadsheet chaos"}, {"notes", "mentions zebra"}});
  std::string ft = upsert("features_upsert", {{"name", "Import"}, {"description", "read 500 rows"}, {"status", "idea"}});
  std::string cu = upsert("customers_upsert", {{"name", "Bob"}, {"email", "bob@zebra.io"}, {"company", "Acme"}});
  std::string de = upsert("decisions_upsert", {{"date", "2025-01-01"}, {"summary", "Ship"}, {"reasoning", "50% done"}});
  std::string deleted = upsert("customers_upsert", {{"name", "Spreadsheet Sam"}});
  ok("customers_delete", {{"id", deleted}});

  struct Case {
    const char* query;
    std::vector<std::string> ids;
  } cases[] = {
      {"spreadsheet", {iv, pn}},  // transcript word; ASCII case folds; deleted customer hidden
      {"zebra", {cu}},            // customer by e-mail; a pain's notes are not searched
      {"50%", {ft, de}},          // % stays a wildcard: "500" matches
      {"b_b", {cu}},              // so does _
      {"ACME", {cu}},
      {"analytical", {iv}},
      {"nothing like it", {}},
      {"", {iv, pn, ft, cu, de}},
  };
  for (const auto& c : cases) {
    Json r = ok("search_all", {{"query", c.query}});
    std::vector<std::string> got;
    for (const auto& h : r) got.push_back(h["id"].get<std::string>());
    EXPECT_EQ(got, c.ids) << c.query;
  }
  // The empty query matches each live record, so one reply shows how every kind fills title and
  // subtitle. A pain has no subtitle and gives null.
  Json hits = ok("search_all", {{"query", ""}});
  EXPECT_EQ(hits[0], (Json{{"kind", "interview"}, {"id", iv}, {"title", "Ada Lovelace"}, {"subtitle", "Analytical"}}));
  EXPECT_EQ(hits[1], (Json{{"kind", "pain"}, {"id", pn}, {"title", "Spreadsheet chaos"}, {"subtitle", nullptr}}));
  EXPECT_EQ(hits[2], (Json{{"kind", "feature"}, {"id", ft}, {"title", "Import"}, {"subtitle", "idea"}}));
  EXPECT_EQ(hits[3], (Json{{"kind", "customer"}, {"id", cu}, {"title", "Bob"}, {"subtitle", "Acme"}}));
  EXPECT_EQ(hits[4], (Json{{"kind", "decision"}, {"id", de}, {"title", "Ship"}, {"subtitle", "2025-01-01"}}));
}

TEST_F(QueryTest, SearchLimitAppliesToTheWholeUnion) {
  for (int k = 0; k < 55; ++k) upsert("interviews_upsert", {{"agent_name", "lead " + std::to_string(k)}});
  upsert("customers_upsert", {{"name", "lead customer"}});
  Json r = ok("search_all", {{"query", "lead"}});
  // 55 interviews and one customer match, but the reply stops at 50. Interviews come first and use
  // up the limit, so the customer is not reached; a limit per kind would have given 51.
  ASSERT_EQ(r.size(), 50u);
  for (const auto& h : r) EXPECT_EQ(h["kind"], "interview");
}

TEST_F(QueryTest, FailuresAreDatabaseErrors) {
  RawDb raw(db_path);
  // Both the feed and the search read decisions, so losing that one table fails the whole command
  // rather than dropping one kind from the reply.
  ASSERT_EQ(raw.exec("DROP TABLE decisions"), "");
  EXPECT_EQ(err("recent_activity"), "database error: no such table: decisions");
  EXPECT_EQ(err("search_all", {{"query", "x"}}), "database error: no such table: decisions");
  // The summary does not need decisions, so its own table has to go before it fails.
  ASSERT_EQ(raw.exec("DROP TABLE customers"), "");
  EXPECT_EQ(err("stats_summary"), "database error: no such table: customers");
}

}  // namespace
}  // namespace vantoro::testing
