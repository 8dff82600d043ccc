// The dispatcher: key refusal, lookup, argument-failure forms, waiting for the store, poisoning.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "app/command_table.hpp"
#include "app/host_info_commands.hpp"
#include "bridge/dispatcher.hpp"
#include "bridge/worker_pool.hpp"
#include "test_support.hpp"

namespace vantoro::testing {
namespace {

using bridge::Reply;

// Gives these tests their own suite name; the dispatcher and the call, ok and err helpers come
// from the fixture.
class DispatcherTest : public DispatcherFixture {};

TEST_F(DispatcherTest, WrongOrMissingKeyIsRefusedBeforeLookup) {
  // The keys tried are empty, of full length with a differing last digit, too short, and one
  // character too long. The command itself exists, so the key alone decides the refusal.
  for (const char* key : {"", "0123456789abcdef0123456789abcdee", "short", "0123456789abcdef0123456789abcdef0"}) {
    auto r = dispatcher->call(key, "app_version", Json::object());
    EXPECT_EQ(r.status, Reply::Status::Refused) << key;
  }
  EXPECT_EQ(call("app_version").value, "0.1.3");
}

// Lookup is by exact spelling. An empty name goes through the same message, which is why that text
// has two spaces in a row.
TEST_F(DispatcherTest, UnknownAndWrongCaseNamesAreNotFound) {
  EXPECT_EQ(err("App_version"), "Command App_version not found");
  EXPECT_EQ(err("no_such_thing"), "Command no_such_thing not found");
  EXPECT_EQ(err(""), "Command  not found");
}

TEST_F(DispatcherTest, TableHoldsEveryCommandOnce) {
  const auto& table = app::command_table();
  // The total is fixed on purpose of the check: adding or removing a command means changing this
  // number.
  EXPECT_EQ(table.size(), 61u);
  std::set<std::string> names;
  for (const auto& c : table) {
    // insert reports false in second when the name is already in the set, which exposes a repeated
    // command.
    EXPECT_TRUE(names.insert(c.name).second) << c.name;
    bool is_store = c.exec == bridge::Exec::Store || c.exec == bridge::Exec::StoreAdmin;
    // A Store or StoreAdmin command fills exactly one of store and store_text and leaves direct
    // null. Other kinds must fill direct, and may not fill just one of the two store handlers.
    EXPECT_EQ(is_store, (c.store != nullptr) != (c.store_text != nullptr)) << c.name;
    EXPECT_EQ(!is_store, c.direct != nullptr) << c.name;
  }
  const std::pair<const char*, bridge::Exec> workers[] = {{"anthropic_complete", bridge::Exec::LongWorker},
                                                          {"anthropic_key_validate", bridge::Exec::LongWorker},
                                                          {"github_pat_validate", bridge::Exec::Worker},
                                                          {"update_check", bridge::Exec::Worker}};
  for (const auto& [worker, exec] : workers) {
    auto it = std::find_if(table.begin(), table.end(), [&](auto& c) { return std::string(c.name) == worker; });
    // Stops before the iterator is read, since a name missing from the table gives end().
    ASSERT_NE(it, table.end());
    EXPECT_EQ(it->exec, exec) << worker;
  }
}

struct ArgCase {
  const char* cmd;
  Json args;
  const char* expected;
};

// The message names the argument twice when it is missing and gives the found value when its type
// is wrong. 18446744073709551615 is an integer but exceeds the i64 range, so it is reported as an
// invalid value, not an invalid type.
TEST_F(DispatcherTest, ArgumentFailuresUseTheFixedForm) {
  const ArgCase cases[] = {
      {"interviews_get", Json::object(),
       "invalid args `id` for command `interviews_get`: command interviews_get missing required key id"},
      {"interviews_get", {{"id", 5}},
       "invalid args `id` for command `interviews_get`: invalid type: integer `5`, expected a string"},
      {"interviews_get", {{"id", nullptr}},
       "invalid args `id` for command `interviews_get`: invalid type: null, expected a string"},
      {"recent_activity", {{"limit", 2.5}},
       "invalid args `limit` for command `recent_activity`: invalid type: floating point `2.5`, expected i64"},
      {"recent_activity", {{"limit", "3"}},
       "invalid args `limit` for command `recent_activity`: invalid type: string \"3\", expected i64"},
      {"recent_activity", {{"limit", 18446744073709551615ull}},
       "invalid args `limit` for command `recent_activity`: invalid value: integer `18446744073709551615`, "
       "expected i64"},
      {"pains_link_interview", {{"painId", "p"}},
       "invalid args `interviewId` for command `pains_link_interview`: command pains_link_interview missing "
       "required key interviewId"},
      // The first failing argument in table order ends the request.
      {"pains_link_interview", {{"painId", true}, {"interviewId", 1}},
       "invalid args `painId` for command `pains_link_interview`: invalid type: boolean `true`, expected a string"},
      {"schedule_list", {{"fromIso", 3}},
       "invalid args `fromIso` for command `schedule_list`: invalid type: integer `3`, expected a string"},
      {"interviews_upsert", Json::object(),
       "invalid args `payload` for command `interviews_upsert`: command interviews_upsert missing required key "
       "payload"},
      {"anthropic_complete", {{"messages", "hi"}},
       "invalid args `messages` for command `anthropic_complete`: invalid type: string \"hi\", expected a sequence"},
      {"anthropic_complete", {{"messages", Json::array({{{"role", "user"}}})}},
       "invalid args `messages` for command `anthropic_complete`: missing field `content`"},
      {"anthropic_complete", {{"system", 1}, {"messages", Json::array()}},
       "invalid args `system` for command `anthropic_complete`: invalid type: integer `1`, expected a string"},
  };
  for (const auto& c : cases) EXPECT_EQ(err(c.cmd, c.args), c.expected) << c.cmd << " " << c.args.dump();
}

TEST(ArgsDecoding, OptionalNullEqualsMissingAndUnknownKeysAreIgnored) {
  std::vector<bridge::ArgSpec> specs = {{"limit", bridge::ArgKind::OptI64}, {"q", bridge::ArgKind::OptText}};
  // Absent, null and unrelated keys all have to decode, and each has to leave both optional
  // arguments without a value.
  for (const Json& raw : {Json::object(), Json{{"limit", nullptr}, {"q", nullptr}}, Json{{"other", 1}}}) {
    auto a = bridge::decode_args("c", specs, raw);
    ASSERT_TRUE(a.ok()) << raw.dump();
    EXPECT_FALSE(a->opt_i64("limit").has_value());
    EXPECT_FALSE(a->opt_text("q").has_value());
  }
  // The smallest i64 is written as a subtraction because 9223372036854775808 does not fit a long
  // long literal. The empty string is a value of its own and must not be read as missing.
  auto a = bridge::decode_args("c", specs, Json{{"limit", -9223372036854775807LL - 1}, {"q", ""}});
  ASSERT_TRUE(a.ok());
  EXPECT_EQ(*a->opt_i64("limit"), INT64_MIN);
  EXPECT_EQ(*a->opt_text("q"), "");
}

// USERNAME is preferred, then USER, then the word friend. A value that is not valid UTF-8 is
// passed over like an unset one, but an empty USERNAME counts as set and is returned as it is.
TEST_F(DispatcherTest, SystemUsernameFollowsTheEnvironment) {
  struct Case {
    const char* username;
    const char* user;
    const char* expected;
  } cases[] = {
      {"ada", "bob", "ada"}, {nullptr, "bob", "bob"}, {nullptr, nullptr, "friend"},
      {"", "bob", ""},       {"\xff\xfe", "bob", "bob"}, {"\xff", "\xfe", "friend"},
  };
  for (const auto& c : cases) {
    // A null in the table means unset, which differs from the empty string. Both variables are
    // written in each round, so nothing carries over from the round before.
    c.username ? setenv("USERNAME", c.username, 1) : unsetenv("USERNAME");
    c.user ? setenv("USER", c.user, 1) : unsetenv("USER");
    EXPECT_EQ(ok("system_username"), c.expected);
  }
}

// Even app_version, which needs no store, is held back until set_store is called.
TEST(DispatcherReady, RequestsWaitUntilTheStoreIsRegistered) {
  TempDir dir;
  bridge::Dispatcher d(kTestKey, bridge::Context{}, app::command_table());
  std::atomic<int> answered{0};
  d.dispatch(kTestKey, "app_version", Json::object(), [&](Reply r) {
    EXPECT_EQ(r.value, "0.1.3");
    ++answered;
  });
  EXPECT_EQ(answered.load(), 0);
  auto db = store::open_database(dir.path() / "v.db");
  ASSERT_TRUE(db.ok());
  d.set_store(std::make_unique<bridge::StoreLock>(std::move(db).value(), dir.path() / "v.db"));
  // Nothing waits between set_store and this check, so the held request has to be answered before
  // set_store returns.
  EXPECT_EQ(answered.load(), 1);
}

namespace fault {
// Throwing stands for the abnormal fault; the handler named fails returns its error as an ordinary
// result. The test below depends on that difference.
Result<Json> throws(bridge::Store&, const bridge::Args&) { throw std::runtime_error("boom"); }
Result<Json> fine(bridge::Store&, const bridge::Args&) { return Json("fine"); }
Result<Json> fails(bridge::Store&, const bridge::Args&) { return HostError::sqlite("no such table: x"); }
}  // namespace fault

TEST(StoreFrame, AnAbnormalFaultPoisonsTheLockForGood) {
  TempDir dir;
  static const std::vector<bridge::Command> table = {
      {"throws", {}, bridge::Exec::Store, nullptr, fault::throws},
      {"fine", {}, bridge::Exec::Store, nullptr, fault::fine},
      {"fails", {}, bridge::Exec::Store, nullptr, fault::fails},
      {"admin", {}, bridge::Exec::StoreAdmin, nullptr, fault::fine},
  };
  bridge::Dispatcher d(kTestKey, bridge::Context{}, table, 1);
  auto db = store::open_database(dir.path() / "v.db");
  ASSERT_TRUE(db.ok());
  d.set_store(std::make_unique<bridge::StoreLock>(std::move(db).value(), dir.path() / "v.db"));

  // An ordinary error result does not poison.
  EXPECT_EQ(d.call(kTestKey, "fails", {}).value, "database error: no such table: x");
  // The same command is run before and after the throw, so its later failure can come from the
  // poisoned lock alone.
  EXPECT_EQ(d.call(kTestKey, "fine", {}).value, "fine");

  EXPECT_EQ(d.call(kTestKey, "throws", {}).status, Reply::Status::Err);
  EXPECT_EQ(d.call(kTestKey, "fine", {}).value, "db mutex poisoned");
  // A StoreAdmin command meets the same poisoned lock but reports it in a shorter text than a
  // Store command does.
  EXPECT_EQ(d.call(kTestKey, "admin", {}).value, "mutex poisoned");
}

namespace slow {
// The handlers take just the store and the arguments, so the test reaches them through these two
// variables, which it must set before dispatching.
std::shared_future<void> gate;
std::vector<std::string>* order = nullptr;
Result<Json> waits(bridge::Store&, const bridge::Args&) {
  gate.wait();
  // There is no lock around the vector: this relies on store commands running one at a time, which
  // is the behaviour under test.
  order->push_back("waits");
  return Json("waited");
}
Result<Json> quick(bridge::Store&, const bridge::Args& a) {
  order->push_back("quick" + a.text("n"));
  return Json(nullptr);
}
}  // namespace slow

// The window's thread delivers requests: a long store command must not hold it, and the store
// commands still run one at a time in the order they arrived.
TEST(StoreThread, StoreCommandsRunInOrderOffTheDeliveringThread) {
  TempDir dir;
  static const std::vector<bridge::Command> table = {
      {"waits", {}, bridge::Exec::Store, nullptr, slow::waits},
      {"quick", {{"n", bridge::ArgKind::Text}}, bridge::Exec::Store, nullptr, slow::quick},
      {"app_version", {}, bridge::Exec::Direct, app::app_version},
  };
  std::promise<void> open_gate;
  slow::gate = open_gate.get_future().share();
  // Declared before the dispatcher and therefore destroyed after it, so the pointer handed to the
  // handlers stays valid while the dispatcher lives.
  std::vector<std::string> order;
  slow::order = &order;
  bridge::Dispatcher d(kTestKey, bridge::Context{}, table, 1);
  auto db = store::open_database(dir.path() / "v.db");
  ASSERT_TRUE(db.ok());
  d.set_store(std::make_unique<bridge::StoreLock>(std::move(db).value(), dir.path() / "v.db"));

  std::promise<Reply> waited;
  std::vector<std::promise<Reply>> quick(3);
  d.dispatch(kTestKey, "waits", Json::object(), [&](Reply r) { waited.set_value(std::move(r)); });
  // i is captured by value because a reply arrives after the loop has moved on, and each reply
  // must fill its own promise.
  for (int i = 0; i < 3; ++i)
    d.dispatch(kTestKey, "quick", {{"n", std::to_string(i)}}, [&, i](Reply r) { quick[i].set_value(std::move(r)); });

  // A plain bool is enough because the answer to a Direct command is expected on this thread
  // before dispatch returns. The gate is still closed here, so a command queued behind waits could
  // not have answered.
  bool version_answered = false;
  d.dispatch(kTestKey, "app_version", Json::object(), [&](Reply r) { version_answered = r.value == "0.1.3"; });
  EXPECT_TRUE(version_answered) << "app_version waited behind a store command";

  open_gate.set_value();
  auto w = waited.get_future();
  // The time limit turns a store thread that never finishes into a failed check instead of a
  // hanging test.
  ASSERT_EQ(w.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(w.get().value, "waited");
  for (auto& q : quick) ASSERT_EQ(q.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  // Read after all four replies have arrived. The three quick commands were queued while waits was
  // blocked, so the list shows the order of arrival.
  EXPECT_EQ(order, (std::vector<std::string>{"waits", "quick0", "quick1", "quick2"}));
}

// Four long tasks on four threads: the fourth waits, and a short task still starts at once.
TEST(WorkerLanes, OneThreadStaysFreeForShortTasks) {
  std::promise<void> release;
  // A shared future lets every long task wait on the same promise.
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> long_started{0}, long_done{0};
  std::promise<void> short_ran;
  {
    // The inner block ends the pool's life before the final count is read.
    bridge::WorkerPool pool(4);
    for (int i = 0; i < 4; ++i)
      pool.post([&] { ++long_started; released.wait(); ++long_done; }, /*long_running=*/true);
    // Posted after the four long tasks, and they cannot finish before release is set, so this one
    // can run only if a thread was kept free for it.
    pool.post([&] { short_ran.set_value(); });
    EXPECT_EQ(short_ran.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // Waits up to 10 seconds, in 1000 steps of 10 ms, for three long tasks to start. The extra 100
    // ms afterwards gives a fourth the chance to start wrongly.
    for (int i = 0; i < 1000 && long_started.load() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(long_started.load(), 3) << "a long task took the thread kept for short ones";
    // Has to come before the block ends: joining the pool would otherwise wait for tasks that are
    // themselves waiting for this promise.
    release.set_value();
  }
  EXPECT_EQ(long_done.load(), 4) << "the waiting long task ran before the pool was joined";
}

TEST_F(DispatcherTest, ListAnswersTravelAsReadyMadeText) {
  // The quotes in the description test that text placed in the envelope ready-made is still
  // properly escaped JSON.
  ok("pains_upsert", {{"payload", {{"description", "slow \"sync\""}}}});
  auto r = call("pains_list");
  // The list answer arrives in text. envelope() then wraps it under ok, while a failed call is
  // wrapped under err.
  ASSERT_TRUE(r.text.has_value());
  Json parsed = Json::parse(r.envelope());
  ASSERT_EQ(parsed["ok"].size(), 1u);
  EXPECT_EQ(parsed["ok"][0]["description"], "slow \"sync\"");
  EXPECT_EQ(Json::parse(call("no_such").envelope()), Json({{"err", "Command no_such not found"}}));
}

// msg is the one kind without a prefix; its text is shown as given.
TEST(HostErrorText, EachKindHasItsPrefix) {
  EXPECT_EQ(HostError::sqlite("m").display(), "database error: m");
  EXPECT_EQ(HostError::io("m").display(), "io error: m");
  EXPECT_EQ(HostError::json("m").display(), "json error: m");
  EXPECT_EQ(HostError::keyring("m").display(), "keyring error: m");
  EXPECT_EQ(HostError::msg("m").display(), "m");
}

TEST(BridgeKey, IsThirtyTwoHexDigitsAndFreshEachTime) {
  auto a = bridge::make_bridge_key(), b = bridge::make_bridge_key();
  EXPECT_EQ(a.size(), 32u);
  // Upper-case digits would fail here, since the key has to be lower-case hex.
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace vantoro::testing
