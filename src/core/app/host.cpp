// Wiring of the host's parts in start-up order.
#include "app/host.hpp"

#include "app/command_table.hpp"
#include "bridge/store_lock.hpp"
#include "store/database.hpp"

namespace vantoro::app {

// Builds the secret store, then a dispatcher that already has its key and command table; the
// database joins later through open_store. ctx.secrets is a bare pointer to what secrets_ owns,
// and secrets_ is declared before dispatcher_, so it outlives it.
Host::Host(HostOptions options)
    : data_dir_(std::move(options.data_dir)), secrets_(secrets::make_platform_secret_store()) {
  bridge::Context ctx;
  ctx.secrets = secrets_.get();
  ctx.urls = std::move(options.urls);
  std::string key = options.key ? std::move(*options.key) : bridge::make_bridge_key();
  dispatcher_ = std::make_unique<bridge::Dispatcher>(std::move(key), ctx, command_table());
}

Result<void> Host::open_store() {
  auto path = store::resolve_db_path(data_dir_);
  // Either early return leaves set_store uncalled.
  if (!path) return HostError::msg("resolve db path: " + path.error().display());
  auto db = store::open_database(*path);
  if (!db) return HostError::msg("open db: " + db.error().display());
  dispatcher_->set_store(std::make_unique<bridge::StoreLock>(std::move(db).value(), *path));
  return {};
}

}  // namespace vantoro::app
