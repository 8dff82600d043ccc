// One way of reading a service's reply, so the clients differ only in their words and fields.
#include "services/reply_reader.hpp"

namespace vantoro::services {

// Callers check the status first, then turn the body into one JSON object and pull named fields
// out of it; a reading step gives either its value or a failure that starts with the reader's
// context.
bool succeeded(const http::Response& response) { return response.status >= 200 && response.status <= 299; }

Result<Json> ReplyReader::object(const http::Response& response) const {
  // Tested before parsing, because a cut-off body would otherwise be reported as a JSON syntax
  // error that hides the broken transfer.
  if (response.body_error) return fail(*response.body_error);
  Json parsed;
  try {
    parsed = Json::parse(response.body);
  } catch (const Json::exception& e) {
    return fail(e.what());
  }
  if (!parsed.is_object()) return fail("expected a JSON object");
  return parsed;
}

Result<std::string> ReplyReader::text(const Json& object, const char* key) const {
  auto it = object.find(key);
  if (it == object.end()) return fail(std::string("missing field `") + key + "`");
  if (!it->is_string()) return fail(std::string("`") + key + "` is not a string");
  return it->get<std::string>();
}

Result<Json> ReplyReader::optional_text(const Json& object, const char* key) const {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return Json(nullptr);
  if (!it->is_string()) return fail(std::string("`") + key + "` is not a string");
  return *it;
}

}  // namespace vantoro::services
