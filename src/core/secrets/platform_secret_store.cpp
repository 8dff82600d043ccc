// Placeholder until the Secret Service implementation lands: every call is a keyring error.
#include "secrets/secret_store.hpp"

namespace vantoro::secrets {
namespace {
class Unavailable final : public SecretStore {
 public:
  Result<std::optional<std::string>> get(const std::string&) override { return HostError::keyring("not built"); }
  Result<void> set(const std::string&, const std::string&) override { return HostError::keyring("not built"); }
  Result<void> remove(const std::string&) override { return HostError::keyring("not built"); }
};
}  // namespace

std::unique_ptr<SecretStore> make_platform_secret_store() { return std::make_unique<Unavailable>(); }

}  // namespace vantoro::secrets
