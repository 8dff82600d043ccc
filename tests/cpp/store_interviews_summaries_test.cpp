// The interviews page's light list: its columns, pain counts, order and the search in the store.
#include <gtest/gtest.h>

#include "test_support.hpp"

namespace vantoro::testing {
namespace {

// Checks the short interview rows that the dispatcher returns for a list view and its search. Each
// test writes interviews through the upsert command, reads them back with interviews_summaries and
// compares columns, order, pain counts or matching names. The helpers go through ok(), so a test
// exercises the same command path for writing and reading.
class SummariesTest : public DispatcherFixture {
 protected:
  std::string add(const Json& payload) { return ok("interviews_upsert", {{"payload", payload}}).get<std::string>(); }
  std::vector<std::string> found(const std::string& query) {
    std::vector<std::string> names;
    // Names are kept in reply order, so comparing the vectors checks the sort order as well as the
    // matches.
    for (const auto& r : ok("interviews_summaries", {{"query", query}})) names.push_back(r["agent_name"]);
    return names;
  }
};

TEST_F(SummariesTest, ShortColumnsOnlyInListOrder) {
  std::string old_id = add({{"agent_name", "Old"}, {"date", "2020-01-01"}, {"raw_transcript", std::string(5000, 'x')}});
  std::string undated = add({{"agent_name", "Undated"}, {"notes", "long notes"}});
  std::string recent = add({{"agent_name", "Recent"}, {"brokerage", "North"}, {"date", "2024-05-05"}, {"status", "processed"}});
  std::string gone = add({{"agent_name", "Gone"}});
  ok("interviews_delete", {{"id", gone}});

  Json rows = ok("interviews_summaries");
  ASSERT_EQ(rows.size(), 3u);
  std::vector<std::string> ids;
  for (const auto& r : rows) ids.push_back(r["id"]);
  // The undated row sorts by its creation time, which is later than both given dates, so it comes
  // first. The deleted row is absent.
  EXPECT_EQ(ids, (std::vector<std::string>{undated, recent, old_id}));  // the same order as interviews_list
  // Comparing the whole object also fails on an extra column. A missing pain list counts as 0, not
  // null.
  EXPECT_EQ(rows[1], (Json{{"id", recent}, {"agent_name", "Recent"}, {"brokerage", "North"}, {"date", "2024-05-05"},
                           {"status", "processed"}, {"pain_count", 0}}));
  EXPECT_TRUE(rows[0]["brokerage"].is_null());
  // No transcript, notes or JSON lists cross over.
  for (const auto& r : rows) EXPECT_EQ(r.size(), 6u) << r.dump();
}

TEST_F(SummariesTest, PainCountReadsTheListLeniently) {
  struct Case {
    Json stored;
    int count;
  } cases[] = {
      {R"(["Slow sync","Lost leads"])", 2},
      {R"(["a", 3, null, {"x": 1}, "b"])", 2},  // only texts count
      {"[]", 0},
      {"not json", 0},
      {R"({"pains": ["a"]})", 0},
      {R"("a")", 0},
      {"", 0},
      {nullptr, 0},
  };
  for (const auto& c : cases) {
    // The list is stored as plain text, so broken JSON or a wrong shape can reach the reader; such
    // values must give 0 and not fail the whole list.
    std::string id = add({{"agent_name", "A"}, {"extracted_pains_json", c.stored}});
    Json rows = ok("interviews_summaries");
    auto row = std::find_if(rows.begin(), rows.end(), [&](const Json& r) { return r["id"] == id; });
    // The iterator is read next, so a missing row has to end the test here.
    ASSERT_NE(row, rows.end());
    EXPECT_EQ((*row)["pain_count"], c.count) << c.stored.dump();
    ok("interviews_delete", {{"id", id}});
  }
}

// Dates rise from Ada to Émile, so the empty query, which matches every row, returns them in
// reverse order of insertion.
TEST_F(SummariesTest, SearchFindsAnyTextColumnIgnoringCase) {
  add({{"agent_name", "Ada"}, {"date", "2025-01-01"}, {"brokerage", "ACME Realty"}});
  add({{"agent_name", "Bo"}, {"date", "2025-01-02"}, {"raw_transcript", "We re-type every Listing by hand"}});
  add({{"agent_name", "Cy"}, {"date", "2025-01-03"}, {"notes", "Follow up: 50%_off idea"}});
  add({{"agent_name", "Dee"}, {"date", "2025-01-04"}});
  add({{"agent_name", "Émile"}, {"date", "2025-01-05"}, {"brokerage", "ÜBER Homes"}, {"notes", "ЖИЛЬЁ, ΑΘΗΝΑ"}});

  struct Case {
    const char* query;
    std::vector<std::string> names;
  } cases[] = {
      {"", {"Émile", "Dee", "Cy", "Bo", "Ada"}},
      {"acme", {"Ada"}},
      {"LISTING", {"Bo"}},
      {"follow", {"Cy"}},
      {"%_", {"Cy"}},  // wildcards of LIKE are plain characters here
      {"%", {"Cy"}},
      {"' OR 1=1 --", {}},
      {"nobody", {}},
      // Case is ignored beyond A-Z: Latin with accents, Cyrillic, Greek, either way round.
      {"über", {"Émile"}},
      {"émile", {"Émile"}},
      {"ÉMILE", {"Émile"}},
      {"жильё", {"Émile"}},
      {"αθηνα", {"Émile"}},
      {"uber", {}},  // accents are not dropped
  };
  // If % acted as a wildcard, the query "%" would return all five names; only Cy's note contains
  // the character itself.
  for (const auto& c : cases) EXPECT_EQ(found(c.query), c.names) << c.query;
}

}  // namespace
}  // namespace vantoro::testing
