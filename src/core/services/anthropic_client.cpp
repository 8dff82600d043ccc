// Messages API request building, status handling and reply parsing for the AI client.
#include "services/anthropic_client.hpp"

#include <algorithm>

#include "json.hpp"
#include "services/http_client.hpp"
#include "services/reply_reader.hpp"
#include "services/text_trim.hpp"

namespace vantoro::services {
namespace {

constexpr const char* kKeyPrefix = "sk-ant-";
constexpr size_t kMinKeyBytes = 20;

// "message" of an error body {"error": {"message": ...}}, when the body has that shape.
std::optional<std::string> error_message(const std::string& body) {
  Json parsed = Json::parse(body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  auto err = parsed.find("error");
  if (err == parsed.end() || !err->is_object()) return std::nullopt;
  auto msg = err->find("message");
  if (msg == err->end() || !msg->is_string()) return std::nullopt;
  return msg->get<std::string>();
}

// Joins the "text" of every content block; blocks without text add nothing.
Result<std::string> joined_text(const http::Response& response) {
  const ReplyReader reader("parse response");
  auto parsed = reader.object(response);
  if (!parsed) return parsed.error();
  std::string text;
  auto content = parsed->find("content");
  if (content == parsed->end() || content->is_null()) return text;
  if (!content->is_array()) return reader.fail("`content` is not an array");
  for (const auto& block : *content) {
    if (!block.is_object()) return reader.fail("a content block is not an object");
    auto t = block.find("text");
    if (t == block.end() || t->is_null()) continue;
    if (!t->is_string()) return reader.fail("`text` of a content block is not a string");
    text += t->get_ref<const std::string&>();
  }
  return text;
}

// One completion with what went wrong kept apart from its message, so the key check can decide
// by the HTTP status instead of by words that happen to appear in an error text.
struct Attempt {
  std::string text;
  std::optional<std::string> failure;  // the completion's error message
  long status = 0;                     // set when the service answered with a non-success status
};

Attempt failed(std::string message, long status = 0) { return {{}, std::move(message), status}; }

Attempt attempt_completion(const std::string& base_url, const std::string& key, const Completion& c,
                           const http::ClientOptions& options) {
  auto client = http::Client::create(options);
  if (!client) return failed(client.error().display());

  http::Request request;
  request.method = "POST";
  request.url = http::join_url(base_url, "/v1/messages");
  request.headers = {{"x-api-key", key}, {"anthropic-version", kAnthropicVersion}, {"content-type", "application/json"}};
  request.body = completion_body(c);

  auto sent = client->send(request);
  if (!sent) return failed("request failed: " + sent.error().display());
  const http::Response& response = *sent;
  // A cut-off body is reported before the status: an error reply's text could be half of it.
  if (response.body_error) return failed("read body: " + *response.body_error);

  if (!succeeded(response)) {
    auto message = error_message(response.body);
    return failed("Anthropic " + http::status_text(response.status) + ": " + (message ? *message : response.body),
                  response.status);
  }
  auto text = joined_text(response);
  if (!text) return failed(text.error().display());
  return {std::move(text).value(), std::nullopt, 0};
}

// A key is one run of visible ASCII; anything else could never be a header value the service reads.
bool printable_key(const std::string& key) {
  return std::all_of(key.begin(), key.end(), [](unsigned char ch) { return ch > 0x20 && ch < 0x7f; });
}

}  // namespace

std::string completion_body(const Completion& c) {
  Json body = Json::object();
  body["model"] = c.model ? *c.model : std::string(kDefaultModel);
  body["max_tokens"] = kMaxTokens;
  if (c.system) body["system"] = *c.system;
  Json messages = Json::array();
  for (const auto& m : c.messages) {
    Json item = Json::object();
    item["role"] = m.role;
    item["content"] = m.content;
    messages.push_back(std::move(item));
  }
  body["messages"] = std::move(messages);
  return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Result<std::string> complete(const std::string& base_url, const std::string& key, const Completion& c,
                             const http::ClientOptions& options) {
  auto attempt = attempt_completion(base_url, key, c, options);
  if (attempt.failure) return HostError::msg(*attempt.failure);
  return std::move(attempt.text);
}

Result<bool> validate_key(const std::string& base_url, const std::string& candidate,
                          const http::ClientOptions& options) {
  const std::string key(trim_space(candidate));
  if (key.size() < kMinKeyBytes || key.rfind(kKeyPrefix, 0) != 0)
    return HostError::msg(std::string("Key must start with ") + kKeyPrefix +
                          " \xE2\x80\x94 double-check you copied the full key.");

  if (!printable_key(key))
    return HostError::msg("That key contains a space or line break \xE2\x80\x94 double-check you copied the full key.");

  Completion probe;
  probe.system = "Reply with one word.";
  probe.messages = {{"user", "ping"}};
  auto attempt = attempt_completion(base_url, key, probe, options);
  if (!attempt.failure) return true;

  // Decided by the reply's status only: transport and parse texts may contain any word or number.
  if (attempt.status == 401) return HostError::msg("Anthropic rejected this key as invalid.");
  if (attempt.status == 429) return HostError::msg("Key is rate-limited \xE2\x80\x94 try again in a moment.");
  return HostError::msg("Could not validate key: " + *attempt.failure);
}

}  // namespace vantoro::services
