// Admitting a loopback backend stand-in to the pages' security policy (the harness only; the app's policy is fixed).
#include "backend_policy.hpp"

#include <cctype>

namespace vantoro::harness {

std::optional<std::string> backend_origin(std::string_view url) {
  std::string_view scheme = url.starts_with("http://") ? "http://" : url.starts_with("https://") ? "https://" : "";
  if (scheme.empty()) return std::nullopt;
  std::string_view rest = url.substr(scheme.size());
  if (rest.ends_with('/')) rest.remove_suffix(1);
  if (rest.empty()) return std::nullopt;
  // Only host characters and a port: nothing that could end a directive or add a source.
  for (char c : rest)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':') return std::nullopt;
  return std::string(scheme) + std::string(rest);
}

std::string admit_source(std::string_view csp, std::string_view source) {
  std::string out(csp);
  constexpr std::string_view kDirective = "connect-src ";
  size_t at = out.find(kDirective);
  if (at == std::string::npos) return out;
  size_t end = out.find(';', at);
  if (end == std::string::npos) end = out.size();
  out.insert(end, " " + std::string(source));
  return out;
}

std::string admit_backend(std::string_view csp, std::string_view origin) {
  std::string ws = origin.starts_with("https://") ? "wss://" + std::string(origin.substr(8))
                                                  : "ws://" + std::string(origin.substr(7));
  return admit_source(admit_source(csp, origin), ws);
}

}  // namespace vantoro::harness
