// Reading an outside service's JSON reply: a success status, a body that arrived whole, one JSON
// object, its fields; every failure in the caller's words.
#pragma once

#include <string>

#include "error.hpp"
#include "json.hpp"
#include "services/http_client.hpp"

namespace vantoro::services {

// A 2xx status.
bool succeeded(const http::Response& response);

// Each failure reads "<context>: <detail>", e.g. "parse manifest: missing field `version`".
class ReplyReader {
 public:
  explicit ReplyReader(std::string context) : context_(std::move(context)) {}

  // The body as a JSON object; a body that broke off, is not JSON or is another JSON type fails.
  Result<Json> object(const http::Response& response) const;
  // A text member that must be there.
  Result<std::string> text(const Json& object, const char* key) const;
  // A text member that may be missing or null (both read as null).
  Result<Json> optional_text(const Json& object, const char* key) const;

  HostError fail(const std::string& detail) const { return HostError::msg(context_ + ": " + detail); }

 private:
  std::string context_;
};

}  // namespace vantoro::services
