// Admitting a loopback backend stand-in to the pages' security policy (the harness only; the app's policy is fixed).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantoro::harness {

// The origin of an http:// or https:// address with a plain host and optional port ("http://127.0.0.1:5000"),
// or nothing when the address has anything else (a path, a query, characters a policy could not hold).
std::optional<std::string> backend_origin(std::string_view url);

// `csp` with one source added to connect-src (a stand-in the page calls directly, such as GitHub's).
std::string admit_source(std::string_view csp, std::string_view source);

// `csp` with the origin and its websocket form added to connect-src.
std::string admit_backend(std::string_view csp, std::string_view origin);

}  // namespace vantoro::harness
