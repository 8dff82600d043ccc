// The AI completion client: one Messages API request per call, the reply's text blocks joined.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "error.hpp"
#include "services/http_client.hpp"

namespace vantoro::services {

inline constexpr const char* kDefaultModel = "claude-sonnet-4-5";
inline constexpr const char* kAnthropicVersion = "2023-06-01";
inline constexpr int kMaxTokens = 1024;

// One turn of the conversation as the Messages API takes it.
struct ChatMessage {
  std::string role;
  std::string content;
};

struct Completion {
  std::optional<std::string> system;  // left out of the request when absent
  std::vector<ChatMessage> messages;
  std::optional<std::string> model;  // absent: kDefaultModel; an empty name is sent as is
};

// The request body with its keys in the API's documented order.
std::string completion_body(const Completion& c);

// POST {base_url}/v1/messages with `key`; the joined reply text or the client's error message.
Result<std::string> complete(const std::string& base_url, const std::string& key, const Completion& c,
                             const http::ClientOptions& options = {});

// Probes a candidate key (trimmed first); true, or one of the key check's messages.
Result<bool> validate_key(const std::string& base_url, const std::string& candidate,
                          const http::ClientOptions& options = {});

}  // namespace vantoro::services
