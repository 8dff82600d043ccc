// What non-store commands can reach: the store handle's path, the secret store, service addresses.
#pragma once

#include <atomic>
#include <chrono>
#include <string>

#include "services/update_config.hpp"

namespace vantoro::secrets {
class SecretStore;
}

namespace vantoro::bridge {

class StoreLock;

// Base addresses of the outside services; the product uses the public ones,
// the harness and tests point them at loopback stand-ins.
struct ServiceUrls {
  std::string anthropic = "https://api.anthropic.com";
  std::string github = "https://api.github.com";
  // The manifest "Check now" reads (the background check's address is a setting).
  std::string source_manifest = services::update_config::kSourceManifestUrl;
};

struct Context {
  StoreLock* store = nullptr;               // set once the start-up hook has opened the database
  secrets::SecretStore* secrets = nullptr;  // may be null when no credential store exists
  ServiceUrls urls;
  // Longest wait for one AI reply (at most 1024 tokens; minutes would mean a stalled server).
  std::chrono::milliseconds ai_timeout{std::chrono::seconds(120)};
  // Set by the dispatcher: true once the program is stopping; outside calls then give up.
  const std::atomic<bool>* stopping = nullptr;
};

}  // namespace vantoro::bridge
