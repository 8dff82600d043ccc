// Command-line options of the loopback harness.
#include "options.hpp"

#include <charconv>
#include <string_view>

#include "backend_policy.hpp"

namespace vantoro::harness {
namespace {

Result<int> parse_port(std::string_view s) {
  int port = -1;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), port);
  // from_chars stops at the first character it cannot use, so the end check is what rejects "80x",
  // which parses as 80. Empty text fails through ec, and "-1" parses but falls to the range check.
  if (ec != std::errc() || end != s.data() + s.size() || port < 0 || port > 65535)
    return HostError::msg("--port wants a number from 0 to 65535, got \"" + std::string(s) + "\"");
  return port;
}

// The key travels in the ready line and inside a page script: printable ASCII without spaces.
bool plain_key(std::string_view k) {
  if (k.empty()) return false;
  // Bytes above 0x7f fail whether char is signed or not: as negative values they are below the
  // space, as positive ones above '~'.
  for (char c : k)
    if (c <= ' ' || c > '~') return false;
  return true;
}

bool http_url(std::string_view u) {
  return (u.starts_with("http://") && u.size() > 7) || (u.starts_with("https://") && u.size() > 8);
}

}  // namespace

// Stops at the first bad flag or value. --help does not end the loop, so a bad option after it
// still gives an error. A repeated flag overwrites the earlier value.
Result<Options> parse_options(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      o.help = true;
      continue;
    }
    // Checked before the value is taken, so an unknown last flag is reported as unknown, not as
    // lacking a value. It also lets the final else below assume one of the three remaining URL
    // flags.
    bool known = flag == "--data-dir" || flag == "--port" || flag == "--key" || flag == "--anthropic-url" ||
                 flag == "--github-url" || flag == "--backend-url" || flag == "--source-manifest-url";
    if (!known) return HostError::msg("unknown option " + std::string(flag));
    if (i + 1 >= argc) return HostError::msg(std::string(flag) + " needs a value");
    std::string value = argv[++i];
    if (flag == "--data-dir") {
      if (value.empty()) return HostError::msg("--data-dir needs a folder");
      o.data_dir = std::filesystem::path(value);
    } else if (flag == "--port") {
      auto p = parse_port(value);
      if (!p) return p.error();
      o.port = *p;
    } else if (flag == "--key") {
      if (!plain_key(value)) return HostError::msg("--key wants printable ASCII without spaces");
      o.key = value;
    } else if (flag == "--backend-url") {
      auto origin = backend_origin(value);
      if (!origin) return HostError::msg("--backend-url wants an http:// or https:// host and port, nothing more");
      o.backend_url = *origin;
    } else {
      if (!http_url(value)) return HostError::msg(std::string(flag) + " wants an http:// or https:// address");
      if (flag == "--source-manifest-url") {
        o.source_manifest_url = value;  // a whole file address, not a base: kept as given
        continue;
      }
      while (value.size() > 1 && value.back() == '/') value.pop_back();
      (flag == "--anthropic-url" ? o.anthropic_url : o.github_url) = value;
    }
  }
  return o;
}

}  // namespace vantoro::harness
