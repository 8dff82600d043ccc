// The credential-store interface: entries addressed by the app's service name and an account.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "error.hpp"

namespace vantoro::secrets {

inline constexpr const char* kAnthropicAccount = "anthropic_api_key";
inline constexpr const char* kGithubAccount = "github_pat";

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  // The value, nullopt when there is no entry, or a Keyring error.
  virtual Result<std::optional<std::string>> get(const std::string& account) = 0;
  virtual Result<void> set(const std::string& account, const std::string& value) = 0;
  // Removing an entry that does not exist succeeds.
  virtual Result<void> remove(const std::string& account) = 0;
};

// The platform's credential store (the Secret Service on Linux), service "dev.orlek.vantoro".
std::unique_ptr<SecretStore> make_platform_secret_store();

}  // namespace vantoro::secrets
