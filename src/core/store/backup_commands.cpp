// The whole-database commands: where the file is, export, import and reset.
#include "store/backup_commands.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "store/db_files.hpp"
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

// Validates `source`, then copies a consistent snapshot of it into `staging` and gives the copy
// the connection settings and any missing tables. The live database is not touched.
Result<void> stage_import(const fs::path& source, const fs::path& staging) {
  auto header = has_database_header(source);
  if (!header) return header.error();
  if (!*header) return HostError::sqlite("file is not a database");
  {
    auto src = ReadOnlyDb::open(source, /*tidy=*/true);
    if (!src) return src.error();
    if (auto r = check_integrity(src->get()); !r) return r.error();
    if (auto r = snapshot_into(src->get(), staging); !r) return r.error();
  }
  auto staged = open_database(staging);
  if (!staged) return staged.error();
  // Fold the journal into the file so the staged copy is complete on its own before it moves.
  if (auto r = execute(staged->get(), "PRAGMA wal_checkpoint(TRUNCATE);"); !r) return r.error();
  staged->reset();
  std::error_code ec;
  fs::remove(wal_path(staging), ec);
  fs::remove(shm_path(staging), ec);
  return {};
}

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
  const fs::path target = args.text("target");
  for (const fs::path& own : {*path, wal_path(*path), shm_path(*path)})
    if (same_file(target, own)) return HostError::io("the target is the database's own file");

  auto tmp = make_temp_beside(target, "export");
  if (!tmp) return tmp.error();
  Result<void> copied = [&]() -> Result<void> {
    auto src = ReadOnlyDb::open(*path, /*tidy=*/false);
    if (!src) return HostError::io(src.error().cause);
    return snapshot_into(src->get(), *tmp);
  }();
  if (copied && std::rename(tmp->c_str(), target.c_str()) != 0) copied = io_error_from_errno(errno);
  if (!copied) {
    remove_with_sidecars(*tmp);
    return copied.error();
  }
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
  if (auto r = stage_import(source, staging); !r) {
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
  auto opened = open_database(path);
  if (!opened) return restore_previous(store, previous, opened.error());
  store.db = std::move(opened).value();
  remove_with_sidecars(previous);
  return Json(nullptr);
}

Result<Json> db_reset(bridge::Store& store, const bridge::Args&) {
  // Each table on its own: one that cannot be emptied does not keep the others full.
  for (const char* table : kResetOrder) (void)execute(store.conn(), std::string("DELETE FROM ") + table);
  return Json(nullptr);
}

}  // namespace vantoro::store
