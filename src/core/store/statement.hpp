// A prepared statement that finalizes itself, with value binding and stepping as Results.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "error.hpp"

namespace vantoro::store {

// A value bound to a numbered parameter.
using DbValue = std::variant<std::monostate, std::int64_t, double, std::string>;

class Statement {
 public:
  // Engine failures (also a missing connection) come back as Sqlite errors.
  static Result<Statement> prepare(sqlite3* db, std::string_view sql);

  Statement(Statement&& o) noexcept : db_(o.db_), stmt_(o.stmt_) { o.stmt_ = nullptr; }
  Statement& operator=(Statement&& o) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt_); }

  // Parameters are numbered from 1.
  Result<void> bind(int index, const DbValue& v);
  Result<void> bind_all(const std::vector<DbValue>& values);

  // true: a row is ready; false: done.
  Result<bool> step();
  // Steps until done, for statements that answer no rows.
  Result<void> run();

  sqlite3_stmt* get() const { return stmt_; }

 private:
  Statement(sqlite3* db, sqlite3_stmt* s) : db_(db), stmt_(s) {}
  HostError failure() const;

  sqlite3* db_;
  sqlite3_stmt* stmt_;
};

// Prepares, binds and runs a statement that answers no rows.
Result<void> execute(sqlite3* db, std::string_view sql, const std::vector<DbValue>& params = {});

// Runs a script of several statements (no parameters); the engine's message on failure.
Result<void> run_script(sqlite3* db, const char* sql);

}  // namespace vantoro::store
