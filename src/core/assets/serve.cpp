// Answering a page request from the asset table: path rules, content type, security policy.
#include "assets/serve.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace vantoro::assets {
namespace {

// Turns a request path into a decompressed body with its content type and, for HTML, a security
// policy. serve drives the work: lookup picks the entry, decompress expands it, and the entry's
// own path decides the type and whether a policy is built. A path that matches nothing gets the
// start page, so serve fails only when the table lacks index.html or an entry does not decompress.
// No state is kept between requests, and lookups return pointers into the caller's table, which
// must outlive them.
constexpr std::string_view kIndex = "index.html";

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One pass only: "%252e" becomes the literal "%2e", never ".". A malformed escape stays as it is.
std::string percent_decode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // Both hex digits must be present, so a "%4" at the end is copied as it stands. "%2F" gives 2
    // * 16 + 15 = 47, which is "/".
    if (s[i] == '%' && i + 2 < s.size()) {
      int hi = hex_value(s[i + 1]), lo = hex_value(s[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// A decoded path that could only mean something outside a flat key space (parent or current
// segments, empty segments, backslashes, control bytes) never matches a key; it gets the start page.
bool plausible_key(std::string_view p) {
  if (p.empty()) return false;
  for (char c : p)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == 0x7f) return false;
  size_t start = 0;
  for (;;) {
    size_t slash = p.find('/', start);
    // The segment runs to the next slash or to the end. "a//b" and "a/" both produce an empty
    // segment and are refused.
    std::string_view seg = p.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

const Asset* find_exact(std::span<const Asset> table, std::string_view path) {
  for (const auto& a : table)
    if (a.path == path) return &a;
  return nullptr;
}

std::string lower_extension(std::string_view path) {
  // The folder part is cut off first so that a dot in it is not taken for an extension:
  // "v1.2/readme" has none.
  size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string ext(name.substr(dot + 1));
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

bool is_html(std::string_view path) {
  auto ext = lower_extension(path);
  return ext == "html" || ext == "htm";
}

// 'sha256-…', 'sha384-…' or 'sha512-…' with a Base64 body: nothing else may enter the policy.
bool valid_hash_source(std::string_view h) {
  // The shortest form that can pass, 'sha256-A' with its quotes, is 10 characters long. Checking
  // the size first also keeps front() and back() off an empty view.
  if (h.size() < 10 || h.front() != '\'' || h.back() != '\'') return false;
  std::string_view inner = h.substr(1, h.size() - 2);
  // The first dash ends the algorithm name; later ones belong to the body, which may use the
  // URL-safe alphabet.
  size_t dash = inner.find('-');
  if (dash == std::string_view::npos) return false;
  std::string_view alg = inner.substr(0, dash), b64 = inner.substr(dash + 1);
  if (alg != "sha256" && alg != "sha384" && alg != "sha512") return false;
  if (b64.empty()) return false;
  for (char c : b64) {
    // Quotes, spaces and semicolons are all outside this set, so an accepted hash cannot end its
    // source or start another directive.
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
              c == '/' || c == '=' || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

Result<std::string> decompress(const Asset& a) {
  std::string out(a.raw_size, '\0');
  // Goes in as the buffer's capacity and comes back as the number of bytes written. Data longer
  // than raw_size makes the decoder fail, while shorter data succeeds with a smaller count, hence
  // the second test below.
  size_t decoded = out.size();
  // The one-shot decoder wants a non-null output buffer even for an empty file.
  uint8_t empty_sink = 0;
  uint8_t* dst = out.empty() ? &empty_sink : reinterpret_cast<uint8_t*>(out.data());
  auto r = BrotliDecoderDecompress(a.brotli.size(), a.brotli.data(), &decoded, dst);
  if (r != BROTLI_DECODER_RESULT_SUCCESS || decoded != a.raw_size)
    return HostError::msg("asset " + std::string(a.path) + " could not be decompressed");
  return out;
}

}  // namespace

const Asset* lookup(std::span<const Asset> table, std::string_view request_path) {
  std::string_view raw = request_path;
  // Cut before decoding, so that an escaped "%3F" stays part of the name instead of starting a
  // query.
  raw = raw.substr(0, raw.find_first_of("?#"));
  while (!raw.empty() && raw.back() == '/') raw.remove_suffix(1);
  // Trailing slashes went before decoding and leading ones go after it. "docs/" therefore becomes
  // "docs", but "docs%2F" decodes to "docs/" and is refused by plausible_key for its empty last
  // segment.
  std::string path = percent_decode(raw);
  while (!path.empty() && path.front() == '/') path.erase(0, 1);

  // "about" tries "about", "about.html" and "about/index.html" in that order, so an exact entry
  // wins over a page of the same name.
  if (plausible_key(path)) {
    if (auto* a = find_exact(table, path)) return a;
    if (auto* a = find_exact(table, path + ".html")) return a;
    if (auto* a = find_exact(table, path + "/index.html")) return a;
  }
  return find_exact(table, kIndex);
}

std::string content_security_policy(std::span<const std::string_view> hashes) {
  // Browsers that support hashes ignore 'unsafe-inline' once the list holds one, so from then on
  // an inline script runs only if its own hash is listed.
  std::string script_src = "'self' 'unsafe-inline'";
  // Holds views into the caller's strings, which have to stay alive for the whole call.
  std::vector<std::string_view> seen;
  for (auto h : hashes) {
    if (!valid_hash_source(h) || std::find(seen.begin(), seen.end(), h) != seen.end()) continue;
    seen.push_back(h);
    script_src += ' ';
    script_src += h;
  }
  std::string connect_src = "'self' ipc:";
  for (auto host : csp_hosts::kAll) {
    connect_src += ' ';
    connect_src += host;
  }
  const std::pair<std::string_view, std::string> directives[] = {
      {"default-src", "'self'"},
      {"script-src", script_src},
      {"style-src", "'self' 'unsafe-inline'"},
      {"img-src", "'self' data: blob: https:"},
      {"font-src", "'self' data:"},
      {"media-src", "'self' blob: https:"},
      {"connect-src", connect_src},
      {"frame-ancestors", "'none'"},
      {"base-uri", "'self'"},
      {"form-action", "'none'"},
      {"object-src", "'none'"},
  };
  std::string out;
  for (const auto& [name, sources] : directives) {
    if (!out.empty()) out += "; ";
    out += name;
    out += ' ';
    out += sources;
  }
  return out;
}

std::string content_type_for(std::string_view path) {
  // The array size must equal the number of rows. A larger one would leave blank rows at the end,
  // and a file without an extension would match them and get an empty type.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 18> kTypes{{
      {"html", "text/html; charset=utf-8"},
      {"htm", "text/html; charset=utf-8"},
      {"js", "text/javascript; charset=utf-8"},
      {"mjs", "text/javascript; charset=utf-8"},
      {"css", "text/css; charset=utf-8"},
      {"json", "application/json; charset=utf-8"},
      {"map", "application/json; charset=utf-8"},
      {"txt", "text/plain; charset=utf-8"},
      {"svg", "image/svg+xml"},
      {"png", "image/png"},
      {"ico", "image/x-icon"},
      {"webp", "image/webp"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"woff2", "font/woff2"},
      {"woff", "font/woff"},
      {"ttf", "font/ttf"},
      {"wasm", "application/wasm"},
  }};
  auto ext = lower_extension(path);
  for (const auto& [e, type] : kTypes)
    if (e == ext) return std::string(type);
  return "application/octet-stream";
}

Result<Served> serve(std::span<const Asset> table, std::string_view request_path,
                     std::span<const std::string_view> extra_hashes) {
  const Asset* a = lookup(table, request_path);
  if (!a) return HostError::msg("the page table has no index.html");
  auto body = decompress(*a);
  if (!body) return body.error();
  Served out;
  out.path = std::string(a->path);
  // Taken from the entry and not from the request: "/about" answered by "about.html" is still sent
  // as HTML.
  out.content_type = content_type_for(a->path);
  out.body = std::move(body).value();
  if (is_html(a->path)) {
    // Page and host hashes are joined before the policy is built, so a hash present in both is
    // written once.
    std::vector<std::string_view> hashes(a->script_hashes.begin(), a->script_hashes.end());
    hashes.insert(hashes.end(), extra_hashes.begin(), extra_hashes.end());
    out.csp = content_security_policy(hashes);
  }
  return out;
}

const HostScript* find_host_script(std::span<const HostScript> scripts, std::string_view name) {
  for (const auto& s : scripts)
    if (s.name == name) return &s;
  return nullptr;
}

UrlParts split_url(std::string_view url) {
  auto scheme_end = url.find("://");
  // Without "://" both parts come back empty.
  if (scheme_end == std::string_view::npos) return {};
  std::string_view rest = url.substr(scheme_end + 3);
  auto host_end = rest.find_first_of("/?#");
  if (host_end == std::string_view::npos) return {std::string(rest), "/"};
  std::string path(rest.substr(host_end));
  if (path.front() != '/') path.insert(0, "/");
  return {std::string(rest.substr(0, host_end)), std::move(path)};
}

}  // namespace vantoro::assets
