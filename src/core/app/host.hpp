// The start-up both front ends share: the bridge key, the credential store, the dispatcher, and
// the database behind the store lock.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bridge/context.hpp"
#include "bridge/dispatcher.hpp"
#include "error.hpp"
#include "secrets/secret_store.hpp"

namespace vantoro::app {

struct HostOptions {
  std::optional<std::string> key;                 // absent: a fresh random key for this launch
  std::optional<std::filesystem::path> data_dir;  // absent: the platform's data folder
  bridge::ServiceUrls urls;
};

class Host {
 public:
  explicit Host(HostOptions options = {});
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  bridge::Dispatcher& dispatcher() { return *dispatcher_; }
  const std::string& key() const { return dispatcher_->key(); }

  // Resolves the database path (creating the data folder), opens the file and registers it as the
  // shared store; requests that waited for it run now. Errors say which step failed:
  // "resolve db path: …" or "open db: …".
  Result<void> open_store();

 private:
  std::optional<std::filesystem::path> data_dir_;
  std::unique_ptr<secrets::SecretStore> secrets_;
  std::unique_ptr<bridge::Dispatcher> dispatcher_;
};

}  // namespace vantoro::app
