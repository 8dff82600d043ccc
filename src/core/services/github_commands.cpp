// The GitHub token check: kind by prefix, then who the token belongs to and its OAuth scopes.
#include "services/github_commands.hpp"

#include <chrono>

#include "services/http_client.hpp"
#include "services/text_trim.hpp"

namespace vantoro::services {
namespace {

constexpr const char* kFineGrainedPrefix = "github_pat_";  // 11 characters
constexpr const char* kClassicPrefix = "ghp_";
constexpr const char* kAppPrefixes[] = {"ghs_", "gho_", "ghu_"};  // server-to-server, OAuth app, user-to-server
constexpr size_t kMinTokenChars = 20;
constexpr auto kTimeout = std::chrono::seconds(12);

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

HostError not_a_token() {
  return HostError::msg(std::string("That doesn't look like a GitHub token. Expected ") + kClassicPrefix +
                        "\xE2\x80\xA6 or " + kFineGrainedPrefix + "\xE2\x80\xA6.");
}

Result<std::string> token_kind(std::string_view token) {
  const size_t chars = char_count(token);
  if (chars >= 11 && starts_with(token, kFineGrainedPrefix)) return std::string("fine-grained");
  if (chars < 4) return not_a_token();
  if (starts_with(token, kClassicPrefix)) return std::string("classic");
  for (const char* p : kAppPrefixes)
    if (starts_with(token, p)) return std::string("app");
  return not_a_token();
}

// Comma-separated scopes; a header with anything but visible ASCII, spaces and tabs counts as none.
Json parse_scopes(const std::optional<std::string>& header) {
  Json scopes = Json::array();
  if (!header) return scopes;
  for (unsigned char c : *header)
    if ((c < 0x20 && c != '\t') || c >= 0x7F) return scopes;
  std::string_view rest = *header;
  while (true) {
    size_t comma = rest.find(',');
    std::string_view piece = trim_space(rest.substr(0, comma));
    if (!piece.empty()) scopes.push_back(std::string(piece));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return scopes;
}

// "name" and "avatar_url" may be missing or null; anything else there is a wrong type.
Result<Json> optional_text(const Json& user, const char* key) {
  auto it = user.find(key);
  if (it == user.end() || it->is_null()) return Json(nullptr);
  if (!it->is_string()) return HostError::msg(std::string("parse response: `") + key + "` is not a string");
  return *it;
}

}  // namespace

Result<Json> github_pat_validate(bridge::Context& ctx, const bridge::Args& args) {
  const std::string token(trim_space(args.text("value")));
  if (token.empty()) return HostError::msg("Paste a token first.");
  auto kind = token_kind(token);
  if (!kind) return kind.error();
  if (char_count(token) < kMinTokenChars)
    return HostError::msg("Token looks truncated \xE2\x80\x94 double-check you copied the full string.");

  http::ClientOptions options;
  options.timeout = kTimeout;
  options.cancel = ctx.stopping;
  auto client = http::Client::create(options);
  if (auto* failure = std::get_if<std::string>(&client)) return HostError::msg("http client: " + *failure);

  http::Request request;
  std::string base = ctx.urls.github;
  while (!base.empty() && base.back() == '/') base.pop_back();
  request.url = base + "/user";
  request.headers = {{"Accept", "application/vnd.github+json"},
                     {"Authorization", "Bearer " + token},
                     {"User-Agent", "vantoro"},
                     {"X-GitHub-Api-Version", "2022-11-28"}};
  auto sent = std::get<http::Client>(client).send(request);
  if (auto* failure = std::get_if<http::SendError>(&sent))
    return HostError::msg("GitHub request failed: " + failure->message);
  auto& response = std::get<http::Response>(sent);

  Json scopes = parse_scopes(response.header("x-oauth-scopes"));
  if (response.status == 403) return HostError::msg("GitHub blocked the request (403). Rate limited or SSO block.");
  if (response.status == 401) return HostError::msg("GitHub rejected this token (401). Revoked or mistyped.");
  if (response.status < 200 || response.status > 299)
    return HostError::msg("GitHub returned " + http::status_text(response.status) + ".");

  if (response.body_error) return HostError::msg("parse response: " + *response.body_error);
  Json user;
  try {
    user = Json::parse(response.body);
  } catch (const Json::exception& e) {
    return HostError::msg(std::string("parse response: ") + e.what());
  }
  if (!user.is_object()) return HostError::msg("parse response: expected a JSON object");
  auto login = user.find("login");
  if (login == user.end()) return HostError::msg("parse response: missing field `login`");
  if (!login->is_string()) return HostError::msg("parse response: `login` is not a string");
  auto name = optional_text(user, "name");
  if (!name) return name.error();
  auto avatar = optional_text(user, "avatar_url");
  if (!avatar) return avatar.error();

  Json result = Json::object();
  result["login"] = *login;
  result["name"] = *name;
  result["avatar_url"] = *avatar;
  result["scopes"] = std::move(scopes);
  result["token_kind"] = *kind;
  return result;
}

}  // namespace vantoro::services
