// The schedule event store through the dispatcher: ranged lists, upsert defaults, mark fired.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "store_test_support.hpp"
#include "test_support.hpp"

namespace vantoro::testing {
namespace {

// Runs schedule commands as JSON through a dispatcher over a new database file for each test and
// judges them by the rows that come back. add() creates an event and hands over the id that later
// commands need; get() finds that id again in an unbounded list. A failed check inside these
// helpers does not stop the test, so they fall back to an empty id or a null row.
class ScheduleTest : public DispatcherFixture {
 protected:
  // The title and start arguments overwrite the same keys in extra.
  std::string add(const std::string& title, const std::string& start, Json extra = Json::object()) {
    extra["title"] = title;
    extra["start_iso"] = start;
    Json r = ok("schedule_upsert", {{"payload", extra}});
    return r.is_string() ? r.get<std::string>() : "";
  }
  Json get(const std::string& id) {
    for (const auto& e : ok("schedule_list"))
      if (e["id"] == id) return e;
    return nullptr;
  }
  static std::vector<std::string> titles(const Json& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r["title"].get<std::string>());
    return out;
  }
  // Keeps two writes apart in time so that their updated_at stamps can differ.
  static void tick() { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }
};

// Rows go in as c, a, b, d, so the expected order shows sorting by start, not by insertion.
TEST_F(ScheduleTest, ListChoosesItsQueryByTheBounds) {
  add("c", "2025-06-03T09:00:00Z");
  add("a", "2025-06-01T09:00:00Z");
  add("b", "2025-06-02T09:00:00Z");
  add("d", "2025-06-04T09:00:00Z");
  struct Case {
    Json args;
    std::vector<std::string> titles;
  } cases[] = {
      {Json::object(), {"a", "b", "c", "d"}},
      {{{"fromIso", nullptr}, {"toIso", nullptr}}, {"a", "b", "c", "d"}},
      {{{"toIso", "2025-06-01T00:00:00Z"}}, {"a", "b", "c", "d"}},  // an end bound alone is not used
      {{{"fromIso", "2025-06-02T09:00:00Z"}}, {"b", "c", "d"}},
      // both bounds are inclusive
      {{{"fromIso", "2025-06-02T09:00:00Z"}, {"toIso", "2025-06-03T09:00:00Z"}}, {"b", "c"}},
      {{{"fromIso", "2025-06-02T09:00:01Z"}, {"toIso", "2025-06-03T08:59:59Z"}}, {}},
      {{{"fromIso", "2025-07-01"}, {"toIso", "2025-06-01"}}, {}},
  };
  // titles() keeps the reply's order, so this checks sorting as well as selection. Moving each
  // bound one second inward, to 09:00:01 and 08:59:59, drops both b and c.
  for (const auto& c : cases) EXPECT_EQ(titles(ok("schedule_list", c.args)), c.titles) << c.args.dump();
}

TEST_F(ScheduleTest, UpsertDefaultsAndConversions) {
  std::string id = add("Stand-up", "2025-06-01T09:00:00Z", {{"full_screen", true}, {"os_notify", false}});
  Json e = get(id);
  EXPECT_EQ(e["kind"], "event");
  EXPECT_EQ(e["recurrence"], "none");
  EXPECT_EQ(e["all_day"], 0);
  EXPECT_EQ(e["notify_before_min"], 0);
  EXPECT_EQ(e["full_screen"], 1);
  EXPECT_EQ(e["os_notify"], 0);
  EXPECT_TRUE(e["last_fired_iso"].is_null());
  // Counts every column of the row, so a schema change must update this number.
  EXPECT_EQ(e.size(), 15u);
  // Each payload lacks one required field and has no id; rfind at position 0 tests only the
  // message's start, leaving the column name open.
  for (const Json& p : {Json{{"title", "t"}}, Json{{"start_iso", "s"}}})
    EXPECT_EQ(err("schedule_upsert", {{"payload", p}}).rfind("database error: NOT NULL constraint failed: schedule_events.", 0), 0u);
}

TEST_F(ScheduleTest, MarkFiredStampsOnlyTheFiredColumns) {
  std::string id = add("Pill", "2025-06-01T09:00:00Z", {{"kind", "reminder"}, {"notify_before_min", 5}});
  Json before = get(id);
  tick();
  // The stamp is stored without date checks, and the second call then replaces it.
  EXPECT_TRUE(ok("schedule_mark_fired", {{"id", id}, {"firedAtIso", "not even a date"}}).is_null());
  tick();
  EXPECT_TRUE(ok("schedule_mark_fired", {{"id", id}, {"firedAtIso", "2025-06-01T08:55:00Z"}}).is_null());
  Json after = get(id);
  EXPECT_EQ(after["last_fired_iso"], "2025-06-01T08:55:00Z");
  EXPECT_NE(after["updated_at"], before["updated_at"]);
  EXPECT_TRUE(is_store_timestamp(after["updated_at"].get<std::string>()));
  // Walks all columns of the earlier row, so a newly added one is covered too.
  for (auto it = before.begin(); it != before.end(); ++it) {
    if (it.key() != "last_fired_iso" && it.key() != "updated_at") {
      EXPECT_EQ(after[it.key()], it.value()) << it.key();
    }
  }
  // Unknown ids and a delete that came first are no-ops.
  EXPECT_TRUE(ok("schedule_mark_fired", {{"id", "nope"}, {"firedAtIso", "x"}}).is_null());
  EXPECT_TRUE(ok("schedule_delete", {{"id", id}}).is_null());
  EXPECT_TRUE(ok("schedule_mark_fired", {{"id", id}, {"firedAtIso", "x"}}).is_null());
  // Marking a deleted id must not bring its row back.
  EXPECT_EQ(ok("schedule_list"), Json::array());
  EXPECT_EQ(err("schedule_mark_fired", {{"id", "x"}}),
            "invalid args `firedAtIso` for command `schedule_mark_fired`: command schedule_mark_fired missing "
            "required key firedAtIso");
}

TEST_F(ScheduleTest, MovingKeepsTheFiredStampUntilClearedExplicitly) {
  std::string id = add("Call", "2025-06-01T09:00:00Z");
  ok("schedule_mark_fired", {{"id", id}, {"firedAtIso", "2025-06-01T09:00:00Z"}});
  ok("schedule_upsert", {{"payload", {{"id", id}, {"start_iso", "2025-06-02T09:00:00Z"}}}});
  Json e = get(id);
  EXPECT_EQ(e["start_iso"], "2025-06-02T09:00:00Z");
  EXPECT_EQ(e["last_fired_iso"], "2025-06-01T09:00:00Z");
  // An explicit null clears the column, whereas the move above left the key out and kept the
  // stamp.
  ok("schedule_upsert", {{"payload", {{"id", id}, {"last_fired_iso", nullptr}}}});
  EXPECT_TRUE(get(id)["last_fired_iso"].is_null());
  EXPECT_EQ(get(id)["title"], "Call");
}

}  // namespace
}  // namespace vantoro::testing
