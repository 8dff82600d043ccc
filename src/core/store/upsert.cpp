// Building and running the upsert and delete statements of the record tables.
#include "store/upsert.hpp"

#include <vector>

#include "store/db_value.hpp"
#include "store/ids.hpp"
#include "store/statement.hpp"
#include "store/timestamp.hpp"

namespace vantoro::store {
namespace {

// Writes records by building SQL text from a table description and binding the values through
// numbered placeholders. upsert_record settles the id, looks for the row, then runs a partial
// UPDATE or an INSERT. upsert_by_date only finds the id for a day and passes a copy of the payload
// on to it. Both deletes run a single statement by id.
std::string placeholder(size_t n) { return "?" + std::to_string(n); }

// SQL cannot bind an identifier, so the table name is joined into the text while the id is bound.
// The answer is whether the step produced a row.
Result<bool> record_exists(sqlite3* db, const char* table, const std::string& id) {
  auto st = Statement::prepare(db, std::string("SELECT 1 FROM ") + table + " WHERE id = ?1");
  if (!st) return st.error();
  if (auto b = st->bind(1, id); !b) return b.error();
  return st->step();
}

}  // namespace

Result<std::string> upsert_record(sqlite3* db, const TableSpec& spec, const Json& payload) {
  if (!payload.is_object()) return HostError::msg("payload must be an object");
  // Read once, so created_at and updated_at of a new row hold the same text.
  const std::string now = store_timestamp_now();

  std::string id;
  if (auto it = payload.find("id"); it != payload.end() && it->is_string() && !it->get_ref<const std::string&>().empty()) {
    id = it->get<std::string>();
  } else {
    auto fresh = new_record_id();
    if (!fresh) return fresh.error();
    id = std::move(fresh).value();
  }

  auto exists = record_exists(db, spec.table, id);
  if (!exists) return exists.error();

  std::vector<const char*> columns;
  std::vector<DbValue> values;
  for (const char* col : spec.columns) {
    // A column the payload does not name is left out of the statement, so an update keeps its
    // stored value.
    if (auto it = payload.find(col); it != payload.end()) {
      columns.push_back(col);
      values.push_back(to_db_value(*it));
    }
  }

  std::string sql;
  if (*exists) {
    if (columns.empty()) return id;  // nothing to change, not even updated_at
    sql = std::string("UPDATE ") + spec.table + " SET ";
    for (size_t i = 0; i < columns.size(); ++i) {
      if (i) sql += ", ";
      sql += columns[i];
      sql += " = ";
      sql += placeholder(i + 1);
    }
    // The numbers go on after the columns: with two of them and has_updated_at, updated_at is ?3
    // and the id ?4. The pushes onto values must keep that order.
    size_t n = columns.size();
    if (spec.has_updated_at) {
      sql += ", updated_at = " + placeholder(++n);
      values.push_back(now);
    }
    sql += " WHERE id = " + placeholder(++n);
    values.push_back(id);
  } else {
    std::string cols, marks;
    auto add = [&](const char* col, DbValue v) {
      if (!cols.empty()) {
        cols += ", ";
        marks += ", ";
      }
      cols += col;
      values.push_back(std::move(v));
      marks += placeholder(values.size());
    };
    // add numbers each placeholder by the size of values after its push, so values has to start
    // empty. Two payload columns become ?1 and ?2, then id is ?3 and created_at ?4.
    std::vector<DbValue> present;
    present.swap(values);
    for (size_t i = 0; i < columns.size(); ++i) add(columns[i], std::move(present[i]));
    add("id", id);
    add("created_at", now);
    if (spec.has_updated_at) add("updated_at", now);
    sql = std::string("INSERT INTO ") + spec.table + " (" + cols + ") VALUES (" + marks + ")";
  }
  if (auto r = execute(db, sql, values); !r) return r.error();
  return id;
}

Result<std::string> upsert_by_date(sqlite3* db, const TableSpec& spec, const Json& payload) {
  if (!payload.is_object()) return HostError::msg("date required");
  auto date = payload.find("date");
  if (date == payload.end() || !date->is_string()) return HostError::msg("date required");

  // The copy leaves the caller's object alone. A row found for the date replaces any id the
  // payload carried; without one the payload's own id stands.
  Json p = payload;
  // A failed lookup counts as "no entry for that day" and the write goes ahead.
  if (auto st = Statement::prepare(db, std::string("SELECT id FROM ") + spec.table + " WHERE date = ?1"); st) {
    if (st->bind(1, date->get<std::string>())) {
      auto row = st->step();
      if (row && *row) {
        // The text belongs to the statement, so it is copied into a string while st is alive.
        const unsigned char* text = sqlite3_column_text(st->get(), 0);
        if (text) p["id"] = std::string(reinterpret_cast<const char*>(text));
      }
    }
  }
  return upsert_record(db, spec, p);
}

Result<void> soft_delete(sqlite3* db, const char* table, const std::string& id) {
  return execute(db, std::string("UPDATE ") + table + " SET deleted_at = ?1, updated_at = ?1 WHERE id = ?2",
                 {store_timestamp_now(), id});
}

Result<void> hard_delete(sqlite3* db, const char* table, const std::string& id) {
  return execute(db, std::string("DELETE FROM ") + table + " WHERE id = ?1", {id});
}

}  // namespace vantoro::store
