// The GitHub token check: kind by prefix, then who the token belongs to and its OAuth scopes.
#include "services/github_commands.hpp"

#include <chrono>

#include "services/http_client.hpp"
#include "services/reply_reader.hpp"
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
  if (!client) return client.error();

  http::Request request;
  request.url = http::join_url(ctx.urls.github, "/user");
  request.headers = {{"Accept", "application/vnd.github+json"},
                     {"Authorization", "Bearer " + token},
                     {"User-Agent", "vantoro"},
                     {"X-GitHub-Api-Version", "2022-11-28"}};
  auto sent = client->send(request);
  if (!sent) return HostError::msg("GitHub request failed: " + sent.error().display());
  const http::Response& response = *sent;

  Json scopes = parse_scopes(response.header("x-oauth-scopes"));
  if (response.status == 403) return HostError::msg("GitHub blocked the request (403). Rate limited or SSO block.");
  if (response.status == 401) return HostError::msg("GitHub rejected this token (401). Revoked or mistyped.");
  if (!succeeded(response)) return HostError::msg("GitHub returned " + http::status_text(response.status) + ".");

  const ReplyReader reader("parse response");
  auto user = reader.object(response);
  if (!user) return user.error();
  auto login = reader.text(*user, "login");
  if (!login) return login.error();
  // "name" and "avatar_url" may be missing or null.
  auto name = reader.optional_text(*user, "name");
  if (!name) return name.error();
  auto avatar = reader.optional_text(*user, "avatar_url");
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
