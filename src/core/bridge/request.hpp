// Decoding of one bridge message text, shared by both transports: key first, then bounded parsing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "json.hpp"

namespace vantoro::bridge {

// A message longer than this is refused before it is parsed (pasted transcripts stay far below).
inline constexpr std::size_t kMaxRequestBytes = 16u << 20;
// Objects and arrays nested deeper than this (the message itself is level 1) are refused.
inline constexpr std::size_t kMaxRequestDepth = 64;

inline constexpr const char* kKeyRefused = "bridge key refused";

// A request whose key has been checked: the command (or desktop operation) and its arguments.
struct BridgeRequest {
  std::string kind = "invoke";  // "invoke", or "desktop" in the window
  std::string cmd;
  Json args = Json::object();
};

struct RequestFault {
  enum class Kind {
    Refused,    // no key, a wrong key, or not a message of ours at all
    TooLarge,   // over kMaxRequestBytes
    Malformed,  // keyed, but not a request the bridge can read
  };
  Kind kind;
  std::string text;
};

// The message is {"key": K, "cmd": NAME, "args": {...}} (plus "kind" in the window), and the key
// must be its first member: a message without the right key is refused after reading a few dozen
// bytes, whatever follows. Only then is the size checked and the text parsed, in one linear pass
// with a depth limit; members other than these are skipped without being kept.
std::variant<BridgeRequest, RequestFault> decode_request(std::string_view text, std::string_view key);

// "the request is larger than 16 MiB": for a transport that refuses by length before reading.
std::string request_too_large_text();

// Compares the bridge key without leaking where it differs.
bool key_matches(std::string_view expected, std::string_view given);

// The key check alone: whether `text` opens with the key member holding exactly `key`.
bool opens_with_key(std::string_view text, std::string_view key);

}  // namespace vantoro::bridge
