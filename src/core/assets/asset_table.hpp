// The page asset table built into the executable (defined by the generated asset_table.cpp).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace vantoro::assets {

struct Asset {
  std::string_view path;                          // "index.html", "assets/app-1a2b.js" (no leading "/")
  std::span<const unsigned char> brotli;          // compressed bytes
  std::size_t raw_size;                           // size once decompressed
  std::span<const std::string_view> script_hashes;  // HTML only: "'sha256-…'" of each inline script
};

// A page-side script of the host's own (bridge object, link rule, ...), kept as plain text.
struct HostScript {
  std::string_view name;    // file name, e.g. "bridge.js"
  std::string_view source;  // the script text
  std::string_view hash;    // "'sha256-…'" of the text
};

std::span<const Asset> embedded_assets();
std::span<const HostScript> embedded_host_scripts();

}  // namespace vantoro::assets
