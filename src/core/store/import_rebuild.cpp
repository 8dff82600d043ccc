// Import by rebuilding: the source's records are copied into our own schema, never its schema.
#include "store/import_rebuild.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "store/database.hpp"
#include "store/db_files.hpp"
#include "store/schema.hpp"
#include "store/statement.hpp"

namespace vantoro::store {
namespace {

HostError not_ours(const std::string& why) { return HostError::msg("not a Vantoro database: " + why); }

std::string quoted(const std::string& name) {
  std::string out = "\"";
  for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// The engine's type affinity of a declared column type.
char affinity(std::string type) {
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
  if (type.find("INT") != std::string::npos) return 'I';
  if (type.find("CHAR") != std::string::npos || type.find("CLOB") != std::string::npos ||
      type.find("TEXT") != std::string::npos)
    return 'T';
  if (type.empty() || type.find("BLOB") != std::string::npos) return 'B';
  if (type.find("REAL") != std::string::npos || type.find("FLOA") != std::string::npos ||
      type.find("DOUB") != std::string::npos)
    return 'R';
  return 'N';
}

struct SchemaObject {
  std::string type, name, sql;
};

// Tables, views and triggers of a schema ("main" or an attached name), in creation order.
Result<std::vector<SchemaObject>> objects_of(sqlite3* db, const std::string& schema) {
  auto st = Statement::prepare(db, "SELECT type, name, coalesce(sql, '') FROM " + quoted(schema) +
                                       ".sqlite_master WHERE type IN ('table', 'view', 'trigger') "
                                       "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid");
  if (!st) return st.error();
  std::vector<SchemaObject> out;
  for (;;) {
    auto row = st->step();
    if (!row) return row.error();
    if (!*row) return out;
    auto text = [&](int i) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st->get(), i))); };
    out.push_back({text(0), text(1), text(2)});
  }
}

// Column name → declared type of a table.
Result<std::map<std::string, std::string>> columns_of(sqlite3* db, const std::string& schema, const std::string& table) {
  auto st = Statement::prepare(db, "SELECT name, type FROM pragma_table_info(?1, ?2)");
  if (!st) return st.error();
  if (auto b = st->bind_all({table, schema}); !b) return b.error();
  std::map<std::string, std::string> out;
  for (;;) {
    auto row = st->step();
    if (!row) return row.error();
    if (!*row) return out;
    out[reinterpret_cast<const char*>(sqlite3_column_text(st->get(), 0))] =
        reinterpret_cast<const char*>(sqlite3_column_text(st->get(), 1));
  }
}

// Our tables (from the freshly made schema) that the source holds, after checking that the
// source holds nothing else and that each shared table has our columns.
Result<std::vector<std::string>> shared_tables(sqlite3* db) {
  auto ours = objects_of(db, "main");
  if (!ours) return ours.error();
  auto theirs = objects_of(db, "src");
  if (!theirs) return theirs.error();
  std::map<std::string, bool> own_tables;
  for (const auto& o : *ours) own_tables[o.name] = false;
  for (const auto& o : *theirs) {
    if (o.type != "table") return not_ours("it has a " + o.type + " \"" + o.name + "\", which Vantoro does not make");
    if (!own_tables.count(o.name)) return not_ours("it has a table \"" + o.name + "\", which is not one of Vantoro's");
    if (!o.sql.starts_with("CREATE TABLE")) return not_ours("\"" + o.name + "\" is not a plain table");
    own_tables[o.name] = true;
  }
  std::vector<std::string> shared;
  for (const auto& o : *ours) {
    if (!own_tables[o.name]) continue;
    auto want = columns_of(db, "main", o.name);
    if (!want) return want.error();
    auto have = columns_of(db, "src", o.name);
    if (!have) return have.error();
    for (const auto& [column, type] : *want) {
      auto found = have->find(column);
      if (found == have->end()) return not_ours("the table \"" + o.name + "\" has no column \"" + column + "\"");
      if (affinity(found->second) != affinity(type))
        return not_ours("the column \"" + o.name + "." + column + "\" is " +
                        (found->second.empty() ? std::string("untyped") : found->second) + ", not " + type);
    }
    shared.push_back(o.name);
  }
  if (shared.empty()) return not_ours("it has none of Vantoro's tables");
  return shared;
}

// Copies the shared tables' rows (only our columns) in one transaction; parents come first in
// creation order, so the link tables' foreign keys hold as they are copied.
Result<void> copy_rows(sqlite3* db, const std::vector<std::string>& tables) {
  if (auto r = run_script(db, "BEGIN"); !r) return r;
  for (const auto& table : tables) {
    auto cols = columns_of(db, "main", table);
    if (!cols) {
      (void)run_script(db, "ROLLBACK");
      return cols.error();
    }
    std::string list;
    for (const auto& [column, type] : *cols) list += (list.empty() ? "" : ", ") + quoted(column);
    std::string sql = "INSERT INTO main." + quoted(table) + " (rowid, " + list + ") SELECT rowid, " + list +
                      " FROM src." + quoted(table);
    if (auto r = execute(db, sql); !r) {
      (void)run_script(db, "ROLLBACK");
      return not_ours("the rows of \"" + table + "\" do not fit: " + r.error().cause);
    }
  }
  return run_script(db, "COMMIT");
}

}  // namespace

Result<void> rebuild_import(const std::filesystem::path& source, const std::filesystem::path& staging) {
  auto header = has_database_header(source);
  if (!header) return header.error();
  if (!*header) return HostError::sqlite("file is not a database");
  auto src = ReadOnlyDb::open(source, /*tidy=*/true);
  if (!src) return src.error();
  if (auto r = check_integrity(src->get()); !r) return r.error();
  auto version = schema_version(src->get());
  if (!version) return version.error();
  if (auto r = check_not_newer(*version); !r) return r.error();

  // Our schema as the source's version had it, so its rows fit; the files from before
  // versioning (user_version 0) hold the first version.
  auto made = open_database(staging, std::max(*version, 1));
  if (!made) return made.error();
  sqlite3* db = made->get();
  if (auto r = execute(db, "ATTACH DATABASE ?1 AS src", {src->uri()}); !r) return r.error();
  auto tables = shared_tables(db);
  Result<void> copied = tables ? copy_rows(db, *tables) : Result<void>(tables.error());
  (void)run_script(db, "DETACH DATABASE src");
  if (!copied) return copied;
  // The same steps an older file takes when it is opened at start-up.
  if (auto r = migrate(db); !r) return r;
  // Fold the journal in so the file is complete on its own before it moves.
  if (auto r = run_script(db, "PRAGMA wal_checkpoint(TRUNCATE);"); !r) return r;
  made->reset();
  std::error_code ec;
  std::filesystem::remove(wal_path(staging), ec);
  std::filesystem::remove(shm_path(staging), ec);
  return {};
}

}  // namespace vantoro::store
