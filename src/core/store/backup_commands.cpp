// The whole-database commands: where the file is, export, import and reset.
#include "store/backup_commands.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "store/db_files.hpp"
#include "store/import_rebuild.hpp"
#include "store/statement.hpp"
#include "utf8.hpp"

namespace vantoro::store {
namespace {

// The file the shared connection was opened on; its folder is created again when missing.
Result<fs::path> database_path(const bridge::Context& ctx) {
  fs::path path;
  if (ctx.store) {
    path = ctx.store->path();
  } else {
    auto resolved = resolve_db_path(std::nullopt);
    if (!resolved) return resolved.error();
    path = *resolved;
  }
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) return HostError::io(ec.message());
  return path;
}

bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

constexpr const char* kResetOrder[] = {
    "interviews", "pains",         "pain_interview_links", "features",        "feature_pain_links",
    "build_logs", "customers",     "decisions",            "metrics_snapshots", "launch_tasks",
    "content_calendar", "today_focus", "settings",         "schedule_events",
};

// Puts the kept previous file back and reopens it; the store never stays without its data.
HostError restore_previous(bridge::Store& store, const fs::path& previous, HostError cause) {
  std::error_code ec;
  fs::remove(wal_path(store.path), ec);
  fs::remove(shm_path(store.path), ec);
  if (auto back = move_with_sidecars(previous, store.path); !back)
    return HostError::msg(cause.display() + "; the previous database is kept at " + previous.string());
  // Renaming one link of a file onto another link of it changes nothing; drop the spare name.
  fs::remove(previous, ec);
  auto reopened = open_database(store.path);
  if (!reopened)
    return HostError::msg(cause.display() + "; reopening the previous database failed: " + reopened.error().display());
  store.db = std::move(reopened).value();
  return cause;
}

}  // namespace

Result<Json> db_path_str(bridge::Context& ctx, const bridge::Args&) {
  auto path = database_path(ctx);
  if (!path) return path.error();
  return Json(replace_invalid_utf8(path->string()));
}

Result<Json> db_export(bridge::Context& ctx, const bridge::Args& args) {
  // Runs without the store lock: a connection of its own reads one committed state.
  auto path = database_path(ctx);
  if (!path) return path.error();
  // Through a symlink to the file it names, so the link (say, into a synced folder) stays.
  auto target = resolve_write_target(args.text("target"));
  if (!target) return target.error();
  for (const fs::path& own : {*path, wal_path(*path), shm_path(*path)})
    if (same_file(*target, own)) return HostError::io("the target is the database's own file");

  remove_stale_temps(*target, "export");
  auto tmp = TempBeside::make(*target, "export");
  if (!tmp) return tmp.error();
  {
    auto src = ReadOnlyDb::open(*path, /*tidy=*/false);
    if (!src) return HostError::io(src.error().cause);
    if (auto r = snapshot_into(src->get(), tmp->path()); !r) return r.error();
  }
  if (std::rename(tmp->path().c_str(), target->c_str()) != 0) return io_error_from_errno(errno);
  tmp->keep();
  sync_folder(target->parent_path());
  return Json(nullptr);
}

Result<Json> db_import(bridge::Store& store, const bridge::Args& args) {
  // The dispatcher holds the store lock for the whole import, so no command ever sees a
  // half-replaced store.
  const fs::path source = args.text("source");
  const fs::path& path = store.path;
  const fs::path staging(path.string() + ".import");
  const fs::path previous(path.string() + ".previous");

  remove_with_sidecars(staging);
  {
    std::FILE* f = std::fopen(staging.c_str(), "wx");
    if (!f) return io_error_from_errno(errno);
    std::fclose(f);
  }
  if (auto r = rebuild_import(source, staging); !r) {
    remove_with_sidecars(staging);
    return r.error();
  }

  // Swap. The database name always holds a complete database: the old file stays reachable under
  // a second name (a hard link) while the staged copy is renamed over the name in one step.
  if (store.db) (void)execute(store.conn(), "PRAGMA wal_checkpoint(TRUNCATE);");
  store.db.reset();  // the last connection folds its journal in and removes the pair
  auto give_up = [&](HostError e) -> Result<Json> {
    remove_with_sidecars(staging);
    if (auto again = open_database(path)) store.db = std::move(again).value();
    return e;
  };
  remove_with_sidecars(previous);
  if (::link(path.c_str(), previous.c_str()) != 0) return give_up(io_error_from_errno(errno));
  if (auto r = move_sidecars(path, previous); !r) {
    (void)move_sidecars(previous, path);
    std::error_code ec;
    fs::remove(previous, ec);
    return give_up(r.error());
  }
  if (::rename(staging.c_str(), path.c_str()) != 0) {
    HostError e = io_error_from_errno(errno);
    remove_with_sidecars(staging);
    return restore_previous(store, previous, e);
  }
  sync_folder(path.parent_path());
  auto opened = open_database(path);
  if (!opened) return restore_previous(store, previous, opened.error());
  store.db = std::move(opened).value();
  remove_with_sidecars(previous);
  return Json(nullptr);
}

Result<Json> db_reset(bridge::Store& store, const bridge::Args&) {
  // All or nothing: a reset that fails half-way (a full disk) must not leave some tables empty.
  if (auto r = run_script(store.conn(), "BEGIN IMMEDIATE"); !r) return r.error();
  for (const char* table : kResetOrder) {
    if (auto r = execute(store.conn(), std::string("DELETE FROM ") + table); !r) {
      (void)run_script(store.conn(), "ROLLBACK");
      return r.error();
    }
  }
  if (auto r = run_script(store.conn(), "COMMIT"); !r) {
    (void)run_script(store.conn(), "ROLLBACK");
    return r.error();
  }
  return Json(nullptr);
}

}  // namespace vantoro::store
