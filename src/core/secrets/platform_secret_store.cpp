// The Secret Service (through libsecret) as the host's credential store on Linux.
#include <libsecret/secret.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "identity.hpp"
#include "secrets/secret_store.hpp"
#include "utf8.hpp"

namespace vantoro::secrets {
namespace {

// D-Bus calls that take longer than this count as an unreachable store.
constexpr int kCallTimeoutMs = 10000;

// Entries are found by (service, account) under this application's own schema name.
const SecretSchema* schema() {
  static const SecretSchema s = {
      "dev.orlek.vantoro.Credential",
      SECRET_SCHEMA_NONE,
      {
          {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &s;
}

struct Attributes {
  GHashTable* table;
  explicit Attributes(const std::string& account) {
    table = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(table, const_cast<char*>("service"), const_cast<char*>(identity::kIdentifier));
    g_hash_table_insert(table, const_cast<char*>("account"), const_cast<char*>(account.c_str()));
  }
  ~Attributes() { g_hash_table_unref(table); }
};

HostError take_error(GError* err, const char* fallback) {
  std::string message = err && err->message ? err->message : fallback;
  // libsecret keeps one proxy per process; after the bus went away, start over next time.
  if (err && g_error_matches(err, G_IO_ERROR, G_IO_ERROR_CLOSED)) secret_service_disconnect();
  if (err) g_error_free(err);
  return HostError::keyring(std::move(message));
}

// GLib would otherwise try to autolaunch a bus (and spawn daemons) when none is configured.
bool session_bus_configured() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  std::string socket = std::string(runtime) + "/bus";
  return access(socket.c_str(), F_OK) == 0;
}

// The service proxy, opened afresh for every operation (libsecret shares one per process).
Result<SecretService*> open_service() {
  if (!session_bus_configured()) return HostError::keyring("no D-Bus session bus to reach the Secret Service");
  GError* err = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &err);
  if (!service) return take_error(err, "the Secret Service is not available");
  g_dbus_proxy_set_default_timeout(G_DBUS_PROXY(service), kCallTimeoutMs);
  return service;
}

class SecretServiceStore final : public SecretStore {
 public:
  Result<std::optional<std::string>> get(const std::string& account) override {
    auto service = open_service();
    if (!service) return service.error();
    Attributes attrs(account);
    GError* err = nullptr;
    SecretValue* value = secret_service_lookup_sync(*service, schema(), attrs.table, nullptr, &err);
    g_object_unref(*service);
    if (err) {
      if (value) secret_value_unref(value);
      return take_error(err, "lookup failed");
    }
    if (!value) return std::optional<std::string>();
    gsize length = 0;
    const gchar* data = secret_value_get(value, &length);
    std::string text(data ? data : "", data ? length : 0);
    secret_value_unref(value);
    if (!valid_utf8(text)) return HostError::keyring("the stored secret is not valid UTF-8 text");
    return std::optional<std::string>(std::move(text));
  }

  Result<void> set(const std::string& account, const std::string& value) override {
    if (value.empty()) return remove(account);  // an empty value is never stored
    auto service = open_service();
    if (!service) return service.error();
    Attributes attrs(account);
    std::string label = std::string(identity::kProductName) + " (" + account + ")";
    SecretValue* secret = secret_value_new(value.data(), static_cast<gssize>(value.size()), "text/plain");
    GError* err = nullptr;
    gboolean stored = secret_service_store_sync(*service, schema(), attrs.table, SECRET_COLLECTION_DEFAULT,
                                                label.c_str(), secret, nullptr, &err);
    secret_value_unref(secret);
    g_object_unref(*service);
    if (!stored || err) return take_error(err, "the secret could not be stored");
    return {};
  }

  Result<void> remove(const std::string& account) override {
    auto service = open_service();
    if (!service) return service.error();
    Attributes attrs(account);
    GError* err = nullptr;
    // FALSE without an error means there was nothing to remove.
    secret_service_clear_sync(*service, schema(), attrs.table, nullptr, &err);
    g_object_unref(*service);
    if (err) return take_error(err, "the secret could not be removed");
    return {};
  }
};

}  // namespace

std::unique_ptr<SecretStore> make_platform_secret_store() { return std::make_unique<SecretServiceStore>(); }

}  // namespace vantoro::secrets
