// Answering a page request from the asset table: path rules, content type, security policy.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "assets/asset_table.hpp"
#include "error.hpp"

namespace vantoro::assets {

// Where pages may connect besides their own origin and the bridge scheme: the team-space backend
// (REST and live feeds), GitHub's API and raw files, the AI API, calendar and video hosts.
namespace csp_hosts {
inline constexpr std::string_view kBackendHttps = "https://*.supabase.co";
inline constexpr std::string_view kBackendWss = "wss://*.supabase.co";
inline constexpr std::string_view kGithubApi = "https://api.github.com";
inline constexpr std::string_view kGithubRaw = "https://raw.githubusercontent.com";
inline constexpr std::string_view kAnthropicApi = "https://api.anthropic.com";
inline constexpr std::string_view kGoogleApis = "https://www.googleapis.com";
inline constexpr std::string_view kYoutube = "https://www.youtube.com";
inline constexpr std::string_view kAll[] = {kBackendHttps, kBackendWss, kGithubApi, kGithubRaw,
                                            kAnthropicApi, kGoogleApis, kYoutube};
}  // namespace csp_hosts

struct Served {
  std::string path;          // the table entry that answered
  std::string content_type;  // from the extension
  std::string body;          // decompressed bytes
  std::optional<std::string> csp;  // set on HTML answers
};

// The entry a request path resolves to (empty → index.html, trailing "/" dropped, percent-decoded,
// exact → ".html" → "/index.html" → index.html). Query and fragment are ignored. Never anything
// outside the table; nullptr only when the table has no index.html either.
const Asset* lookup(std::span<const Asset> table, std::string_view request_path);

// The content-security-policy with `hashes` added to script-src (duplicates and anything that is
// not a quoted sha256/384/512 source are left out).
std::string content_security_policy(std::span<const std::string_view> hashes);

// Looks up, decompresses and describes the answer. `extra_hashes` are the hashes of scripts the
// host adds to every page (they join the page's own inline-script hashes in script-src).
Result<Served> serve(std::span<const Asset> table, std::string_view request_path,
                     std::span<const std::string_view> extra_hashes);

// "vantoro://app/x?y" → host "app", path "/x?y": split only, nothing decoded or checked, so a
// malformed escape (a lone "%") reaches the path rules above as it does over HTTP.
struct UrlParts {
  std::string host;
  std::string path;
};
UrlParts split_url(std::string_view url);

// Content type for a file name by its extension.
std::string content_type_for(std::string_view path);

// A named host script of `scripts`, or nullptr.
const HostScript* find_host_script(std::span<const HostScript> scripts, std::string_view name);

}  // namespace vantoro::assets
