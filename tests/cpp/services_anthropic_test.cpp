// The AI commands through the dispatcher against a stand-in Messages API on 127.0.0.1.
// The key comes from an in-memory credential store here; the real keyring path is covered
// in the secret-store tests.
#include <gtest/gtest.h>

#include <future>
#include <map>
#include <mutex>

#include "secrets/secret_commands.hpp"
#include "secrets/secret_store.hpp"
#include "stand_in_server.hpp"
#include "test_support.hpp"

namespace vantoro::testing {
namespace {

// Stands in for the OS credential store inside these HTTP tests only.
class MemorySecretStore final : public secrets::SecretStore {
 public:
  Result<std::optional<std::string>> get(const std::string& account) override {
    std::lock_guard lk(mu_);
    if (failure_) return HostError::keyring(*failure_);
    auto it = values_.find(account);
    if (it == values_.end()) return std::optional<std::string>();
    return std::optional<std::string>(it->second);
  }
  Result<void> set(const std::string& account, const std::string& value) override {
    std::lock_guard lk(mu_);
    if (failure_) return HostError::keyring(*failure_);
    values_[account] = value;
    return {};
  }
  Result<void> remove(const std::string& account) override {
    std::lock_guard lk(mu_);
    values_.erase(account);
    return {};
  }
  void fail_with(std::string message) {
    std::lock_guard lk(mu_);
    failure_ = std::move(message);
  }

 private:
  std::mutex mu_;
  std::map<std::string, std::string> values_;
  std::optional<std::string> failure_;
};

constexpr const char* kKey = "sk-ant-api03-test-key-0123456789";
constexpr const char* kNoKey = "No Anthropic API key \xE2\x80\x94 add one in Settings \xE2\x86\x92 AI Assistant";

Json user_says(const std::string& text) { return Json::array({{{"role", "user"}, {"content", text}}}); }

class AnthropicTest : public DispatcherFixture {
 protected:
  void SetUp() override {
    server.canned("/v1/messages");
    server.set_reply({200, R"({"content":[{"type":"text","text":"pong"}]})"});
    ASSERT_TRUE(store.set(secrets::kAnthropicAccount, kKey).ok());
    open(context_for(server.url()));
  }
  void TearDown() override { dispatcher.reset(); }  // workers stop before the stand-ins go

  bridge::Context context_for(const std::string& url) {
    bridge::Context ctx;
    ctx.secrets = &store;
    ctx.urls.anthropic = url;
    return ctx;
  }

  MemorySecretStore store;
  StandInServer server;
};

struct BodyCase {
  Json args;
  const char* body;
};

TEST_F(AnthropicTest, RequestBodyKeepsKeyOrderAndLeavesOutANullSystem) {
  const BodyCase cases[] = {
      {{{"system", nullptr}, {"messages", user_says("hi")}, {"model", nullptr}},
       R"({"model":"claude-sonnet-4-5","max_tokens":1024,"messages":[{"role":"user","content":"hi"}]})"},
      {{{"messages", user_says("hi")}},
       R"({"model":"claude-sonnet-4-5","max_tokens":1024,"messages":[{"role":"user","content":"hi"}]})"},
      {{{"system", "Be brief."}, {"messages", user_says("hi")}, {"model", "claude-haiku-x"}},
       R"({"model":"claude-haiku-x","max_tokens":1024,"system":"Be brief.","messages":[{"role":"user","content":"hi"}]})"},
      {{{"system", ""}, {"messages", Json::array()}, {"model", ""}},
       R"({"model":"","max_tokens":1024,"system":"","messages":[]})"},
      {{{"messages", Json::array({{{"content", "q"}, {"role", "user"}, {"extra", 1}},
                                  {{"role", "assistant"}, {"content", "a \"quoted\" é"}}})}},
       R"({"model":"claude-sonnet-4-5","max_tokens":1024,"messages":[{"role":"user","content":"q"},)"
       R"({"role":"assistant","content":"a \"quoted\" é"}]})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ok("anthropic_complete", c.args), "pong");
    auto req = server.last_request();
    EXPECT_EQ(req.body, c.body);
  }
}

TEST_F(AnthropicTest, RequestCarriesTheStoredKeyAndFixedHeaders) {
  ok("anthropic_complete", {{"messages", user_says("hi")}});
  auto req = server.last_request();
  EXPECT_EQ(req.method, "POST");
  EXPECT_EQ(req.path, "/v1/messages");
  EXPECT_EQ(req.header("x-api-key"), kKey);
  EXPECT_EQ(req.header("anthropic-version"), "2023-06-01");
  EXPECT_EQ(req.header("content-type"), "application/json");
}

TEST_F(AnthropicTest, ReplyTextBlocksAreJoinedInOrder) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"content":[{"type":"text","text":"Hello"},{"type":"text","text":" world"}]})", "Hello world"},
      {R"({"content":[{"type":"tool_use","id":"t1","input":{}},{"type":"thinking"}]})", ""},
      {R"({"content":[]})", ""},
      {R"({"id":"msg_1","stop_reason":"end_turn"})", ""},
      {R"({"content":[{"type":"text","text":"a"},{"type":"tool_use"},{"type":"text","text":"b"}],"x":1})", "ab"},
  };
  for (const auto& [body, text] : cases) {
    server.set_reply({200, body});
    EXPECT_EQ(ok("anthropic_complete", {{"messages", user_says("hi")}}), text) << body;
  }
}

TEST_F(AnthropicTest, ErrorStatusesNameTheStatusAndTheMessageOrRawBody) {
  const std::pair<CannedReply, const char*> cases[] = {
      {{401, R"({"type":"error","error":{"type":"authentication_error","message":"invalid x-api-key"}})"},
       "Anthropic 401 Unauthorized: invalid x-api-key"},
      {{401, "no json here", "text/plain"}, "Anthropic 401 Unauthorized: no json here"},
      {{500, "<html>upstream exploded</html>", "text/html"},
       "Anthropic 500 Internal Server Error: <html>upstream exploded</html>"},
      {{429, R"({"error":{"message":"Number of requests has exceeded your rate limit"}})"},
       "Anthropic 429 Too Many Requests: Number of requests has exceeded your rate limit"},
      {{529, R"({"error":{"type":"overloaded_error","message":"Overloaded"}})"},
       "Anthropic 529 <unknown status code>: Overloaded"},
      {{400, R"({"error":{"message":5}})"}, R"(Anthropic 400 Bad Request: {"error":{"message":5}})"},
      {{404, ""}, "Anthropic 404 Not Found: "},
  };
  for (const auto& [reply, text] : cases) {
    server.set_reply(reply);
    EXPECT_EQ(err("anthropic_complete", {{"messages", user_says("hi")}}), text);
  }
}

TEST_F(AnthropicTest, UnreadableSuccessBodyIsAParseFailure) {
  for (const char* body : {"not json", R"({"content":"text"})", R"([1,2])", R"({"content":[{"text":7}]})"}) {
    server.set_reply({200, body});
    EXPECT_EQ(err("anthropic_complete", {{"messages", user_says("hi")}}).rfind("parse response: ", 0), 0u) << body;
  }
}

TEST_F(AnthropicTest, BodyCutOffIsAReadFailure) {
  server.server().Post("/cut/v1/messages", [](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(1000, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
      if (offset > 0) return false;
      sink.write("{\"content\":[", 12);
      return true;
    });
  });
  dispatcher.reset();
  open(context_for(server.url() + "/cut"));
  EXPECT_EQ(err("anthropic_complete", {{"messages", user_says("hi")}}).rfind("read body: ", 0), 0u);
}

TEST_F(AnthropicTest, TransportFailureIsARequestFailure) {
  dispatcher.reset();
  open(context_for("http://127.0.0.1:" + std::to_string(closed_port())));
  EXPECT_EQ(err("anthropic_complete", {{"messages", user_says("hi")}}).rfind("request failed: ", 0), 0u);
}

TEST_F(AnthropicTest, MissingKeyOrStoreFailureStopsBeforeAnyRequest) {
  ASSERT_TRUE(store.remove(secrets::kAnthropicAccount).ok());
  EXPECT_EQ(err("anthropic_complete", {{"messages", user_says("hi")}}), kNoKey);
  store.fail_with("the Secret Service is not available");
  EXPECT_EQ(err("anthropic_complete", {{"messages", user_says("hi")}}),
            "keyring error: the Secret Service is not available");

  dispatcher.reset();
  open(bridge::Context{nullptr, nullptr, {server.url(), server.url()}});
  EXPECT_EQ(err("anthropic_complete", {{"messages", user_says("hi")}}).rfind("keyring error: ", 0), 0u);
  EXPECT_EQ(server.request_count(), 0u);
}

TEST_F(AnthropicTest, StoredKeyWithALineBreakNeverReachesTheWire) {
  for (const char* key : {"sk-ant-abc\r\nx-injected: yes", "sk-ant-abc\ndef", "sk-ant-abc\r"}) {
    ASSERT_TRUE(store.set(secrets::kAnthropicAccount, key).ok());
    EXPECT_EQ(err("anthropic_complete", {{"messages", user_says("hi")}}),
              "request failed: invalid header value for `x-api-key`");
  }
  EXPECT_EQ(server.request_count(), 0u);
}

TEST_F(AnthropicTest, KeyCheckGuardMakesNoRequest) {
  const char* guard = "Key must start with sk-ant- \xE2\x80\x94 double-check you copied the full key.";
  for (const char* value : {"", "   ", "sk-ant-123456789012", "sk-ant-12345678901 ", "sk-abc-0123456789012345678",
                            "SK-ANT-0123456789012345678", "0123456789012345678901234567890"}) {
    EXPECT_EQ(err("anthropic_key_validate", {{"value", value}}), guard) << value;
  }
  EXPECT_EQ(server.request_count(), 0u);
}

TEST_F(AnthropicTest, KeyCheckSendsTheTrimmedKeyAndAFixedProbe) {
  EXPECT_EQ(ok("anthropic_key_validate", {{"value", "  sk-ant-candidate-0123456789\n\t"}}), true);
  auto req = server.last_request();
  EXPECT_EQ(req.header("x-api-key"), "sk-ant-candidate-0123456789");
  EXPECT_EQ(req.body,
            R"({"model":"claude-sonnet-4-5","max_tokens":1024,"system":"Reply with one word.",)"
            R"("messages":[{"role":"user","content":"ping"}]})");
  // The check stores nothing: the stored key is still the old one.
  auto stored = store.get(secrets::kAnthropicAccount);
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(stored->value_or(""), kKey);
}

TEST_F(AnthropicTest, KeyCheckDecidesByTheReplyStatus) {
  const std::pair<CannedReply, std::string> cases[] = {
      {{401, R"({"error":{"type":"authentication_error","message":"invalid x-api-key"}})"},
       "Anthropic rejected this key as invalid."},
      {{401, "<html>nope</html>", "text/html"}, "Anthropic rejected this key as invalid."},
      {{429, R"({"error":{"message":"slow down"}})"}, "Key is rate-limited \xE2\x80\x94 try again in a moment."},
      // Words and numbers inside other failures decide nothing.
      {{403, R"({"error":{"message":"Authentication failed for this org"}})"},
       "Could not validate key: Anthropic 403 Forbidden: Authentication failed for this org"},
      {{400, R"({"error":{"message":"Invalid request"}})"},
       "Could not validate key: Anthropic 400 Bad Request: Invalid request"},
      {{500, "upstream 401 while calling 429 things", "text/plain"},
       "Could not validate key: Anthropic 500 Internal Server Error: upstream 401 while calling 429 things"},
      {{529, R"({"error":{"type":"overloaded_error","message":"Overloaded"}})"},
       "Could not validate key: Anthropic 529 <unknown status code>: Overloaded"},
      {{200, R"({"content":"text"})"}, "Could not validate key: parse response: `content` is not an array"},
  };
  for (const auto& [reply, text] : cases) {
    server.set_reply(reply);
    EXPECT_EQ(err("anthropic_key_validate", {{"value", kKey}}), text) << reply.status << " " << reply.body;
  }
}

TEST_F(AnthropicTest, KeyCheckSuccessReplyThatIsNotJsonIsNotARejectedKey) {
  // The JSON reader's own message says "invalid literal".
  server.set_reply({200, "not json", "text/plain"});
  auto got = err("anthropic_key_validate", {{"value", kKey}});
  EXPECT_EQ(got.rfind("Could not validate key: parse response: ", 0), 0u) << got;
}

// A free loopback port in [first, first + 100): every one of them carries the digits of `first`'s head.
int closed_port_from(int first) {
  for (int port = first; port < first + 100; ++port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (fd >= 0) ::close(fd);
    if (bound) return port;  // never listened on, so connecting is refused
  }
  throw std::runtime_error("no free loopback port near " + std::to_string(first));
}

TEST_F(AnthropicTest, KeyCheckNetworkFailureKeepsTheWholeRequestFailureText) {
  // A refused port whose number holds 401 or 429 once read as a rejected or rate-limited key.
  for (int port : {closed_port_from(40100), closed_port_from(42900), closed_port()}) {
    dispatcher.reset();
    open(context_for("http://127.0.0.1:" + std::to_string(port)));
    auto got = err("anthropic_key_validate", {{"value", kKey}});
    EXPECT_EQ(got.rfind("Could not validate key: request failed: ", 0), 0u) << got;
  }
}

TEST_F(AnthropicTest, KeyCheckWithASpaceOrLineBreakInsideStopsBeforeAnyRequest) {
  const char* message = "That key contains a space or line break \xE2\x80\x94 double-check you copied the full key.";
  for (const char* value : {"sk-ant-0123456789\r\nx-evil: 1", "sk-ant-0123 456789012345", "sk-ant-01234567890123\x7f"})
    EXPECT_EQ(err("anthropic_key_validate", {{"value", value}}), message) << value;
  EXPECT_EQ(server.request_count(), 0u);
}

// A completion held open by the service leaves the store and other completions free.
TEST_F(AnthropicTest, StoreCommandAnswersWhileCompletionsAreHeldOpen) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  server.server().Post("/held/v1/messages", [released](const httplib::Request&, httplib::Response& res) {
    released.wait();
    res.set_content(R"({"content":[{"text":"finally"}]})", "application/json");
  });
  dispatcher.reset();
  open(context_for(server.url() + "/held"));

  std::promise<bridge::Reply> first, second;
  dispatcher->dispatch(kTestKey, "anthropic_complete", {{"messages", user_says("one")}},
                       [&](bridge::Reply r) { first.set_value(std::move(r)); });
  dispatcher->dispatch(kTestKey, "anthropic_complete", {{"messages", user_says("two")}},
                       [&](bridge::Reply r) { second.set_value(std::move(r)); });
  // Both requests are at the service at once, neither answered yet.
  const bool both_arrived = server.wait_for_requests(2);
  EXPECT_TRUE(both_arrived);

  auto set = call("setting_set", {{"key", "theme_probe"}, {"value", "dark"}});
  auto get = call("setting_get", {{"key", "theme_probe"}});
  release.set_value();
  EXPECT_TRUE(set.ok()) << set.body();
  EXPECT_EQ(get.value, "dark") << get.body();

  auto f1 = first.get_future(), f2 = second.get_future();
  ASSERT_EQ(f1.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  ASSERT_EQ(f2.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(f1.get().value, "finally");
  EXPECT_EQ(f2.get().value, "finally");
}

// A key that can never travel in a header is refused, saying why, before it is stored.
TEST_F(AnthropicTest, KeySetRefusesControlCharactersSayingWhy) {
  const std::string line_break = "Key contains a line break \xE2\x80\x94 paste the key alone, on one line.";
  const std::string control =
      "Key contains a control character (such as a tab, NUL or DEL) \xE2\x80\x94 paste the key alone.";
  const std::string base = "sk-ant-api03-0123456789";
  const std::pair<std::string, std::string> cases[] = {
      {base + "\r\nx-evil: 1", line_break}, {base + "\nabc", line_break},  {base + "\rabc", line_break},
      {base + "\n", line_break},             {base + std::string(1, '\0') + "abc", control},
      {base + "\x7f" + "abc", control},      {base + "\tabc", control},     {base + "\x1b" + "abc", control},
  };
  for (const auto& [key, message] : cases) EXPECT_EQ(err("anthropic_key_set", {{"value", key}}), message);
  EXPECT_EQ(*store.get(secrets::kAnthropicAccount).value(), kKey) << "the stored key was replaced";
}

// A service that accepts the connection and never answers: the call ends at its time limit, or at
// once when the program stops.
TEST_F(AnthropicTest, AStalledServiceEndsAtTheTimeLimitOrAtStop) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  server.server().Post("/stalled/v1/messages", [released](const httplib::Request&, httplib::Response& res) {
    released.wait();
    res.set_content("{}", "application/json");
  });
  dispatcher.reset();
  auto ctx = context_for(server.url() + "/stalled");
  ctx.ai_timeout = std::chrono::milliseconds(300);
  open(ctx);
  auto timed_out = err("anthropic_complete", {{"messages", user_says("hi")}});
  EXPECT_EQ(timed_out.rfind("request failed: ", 0), 0u) << timed_out;
  EXPECT_NE(timed_out.find("timed out"), std::string::npos) << timed_out;

  dispatcher.reset();
  open(context_for(server.url() + "/stalled"));  // the product's limit: minutes
  std::promise<bridge::Reply> answer;
  dispatcher->dispatch(kTestKey, "anthropic_complete", {{"messages", user_says("hi")}},
                       [&](bridge::Reply r) { answer.set_value(std::move(r)); });
  ASSERT_TRUE(server.wait_for_requests(2));
  dispatcher->stop();
  auto f = answer.get_future();
  const bool stopped = f.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  release.set_value();
  ASSERT_TRUE(stopped) << "the call did not give up when the program stopped";
  EXPECT_EQ(f.get().value, "request failed: cancelled: the app is closing");
}

}  // namespace
}  // namespace vantoro::testing
