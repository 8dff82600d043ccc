// Command-line options of the loopback harness.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "error.hpp"

namespace vantoro::harness {

struct Options {
  std::optional<std::filesystem::path> data_dir;  // instead of the per-user data folder
  int port = 0;                                   // 0: any free port
  std::optional<std::string> key;                 // absent: a fresh random key
  std::optional<std::string> anthropic_url;
  std::optional<std::string> github_url;
  std::optional<std::string> backend_url;  // a team-space backend stand-in the pages may connect to
  std::optional<std::string> source_manifest_url;  // the manifest "Check now" reads, instead of the built-in one
  bool help = false;
};

inline constexpr const char* kUsage =
    "usage: vantoro-harness [--data-dir DIR] [--port N] [--key K] [--anthropic-url URL] [--github-url URL]\n"
    "                       [--backend-url URL] [--source-manifest-url URL]\n";

// A bad flag is a Msg error naming it.
Result<Options> parse_options(int argc, char** argv);

}  // namespace vantoro::harness
