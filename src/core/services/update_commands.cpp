// The update check: fetch a manifest, compare its version with the running one.
#include "services/update_commands.hpp"

#include <charconv>
#include <chrono>

#include "identity.hpp"
#include "services/http_client.hpp"
#include "services/reply_reader.hpp"
#include "services/text_trim.hpp"
#include "services/update_config.hpp"

namespace vantoro::services {
namespace {

// Fetches a manifest from the address in the arguments and reports whether its version is above
// the running one. Request, status check, parsing and field reads run in that order, and the first
// failure ends the check. Versions are compared as three numbers, so whatever follows the third
// piece has no effect. The second handler only hands out addresses and makes no request.
constexpr auto kTimeout = std::chrono::seconds(12);

// std::from_chars accepts no plus sign, so one is dropped first. The end check makes a partly
// numeric piece such as "3rc1" read 0, not 3.
std::uint32_t read_piece(std::string_view piece) {
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  if (piece.empty()) return 0;
  std::uint32_t n = 0;
  auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
  if (ec != std::errc() || end != piece.data() + piece.size()) return 0;
  return n;
}

}  // namespace

std::array<std::uint32_t, 3> version_triple(std::string_view version) {
  std::string_view rest = trim_space(version);
  while (!rest.empty() && rest.front() == 'v') rest.remove_prefix(1);
  std::array<std::uint32_t, 3> out{0, 0, 0};
  for (size_t i = 0; i < out.size(); ++i) {
    // "v1.4.0-beta.2" gives 1, 4, 0 and the loop ends before "beta"; "2.1" gives 2, 1 and leaves
    // the last 0.
    size_t cut = rest.find_first_of(".-");
    out[i] = read_piece(rest.substr(0, cut));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return out;
}

Result<Json> update_check(bridge::Context& ctx, const bridge::Args& args) {
  const std::string& url = args.text("url");
  http::ClientOptions options;
  options.timeout = kTimeout;
  options.cancel = ctx.stopping;
  options.follow_redirects = true;  // raw file hosts redirect; no credential rides along
  auto client = http::Client::create(options);
  if (!client) return client.error();

  http::Request request;
  request.url = url;
  auto sent = client->send(request);
  if (!sent) return HostError::msg("fetch manifest: " + sent.error().display());
  // An answer such as 404 is still a successful send, so the status needs its own test.
  if (!succeeded(*sent)) return HostError::msg("manifest " + http::status_text(sent->status) + ": " + url);

  const ReplyReader reader("parse manifest");
  auto manifest = reader.object(*sent);
  if (!manifest) return manifest.error();
  auto version = reader.text(*manifest, "version");
  if (!version) return version.error();
  auto download = reader.optional_text(*manifest, "download_url");
  if (!download) return download.error();
  auto notes = reader.optional_text(*manifest, "notes");
  if (!notes) return notes.error();

  const std::string& latest = *version;
  Json result = Json::object();
  result["current"] = identity::kVersion;
  result["latest"] = latest;
  // Arrays compare from the left as numbers, so 1.10.0 is above 1.9.9, which a text comparison
  // would deny.
  result["is_newer"] = version_triple(latest) > version_triple(identity::kVersion);
  result["download_url"] = *download;
  result["notes"] = *notes;
  return result;
}

Result<Json> update_sources(bridge::Context& ctx, const bridge::Args&) {
  Json out = Json::object();
  out["release_manifest_url"] = update_config::kReleaseManifestUrl;
  out["source_manifest_url"] = ctx.urls.source_manifest;
  out["source_page_url"] = update_config::kSourcePageUrl;
  return out;
}

}  // namespace vantoro::services
