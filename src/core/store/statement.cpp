// Prepared statements over the C interface, errors turned into host errors.
#include "store/statement.hpp"

#include "store/database.hpp"

namespace vantoro::store {

// Wraps SQLite's prepare, bind, step and finalize so that each failure becomes a HostError
// carrying the engine's message. A caller prepares, binds, then steps; execute does all three for
// statements without rows. prepare compiles only the first statement of its text, so
// multi-statement scripts go through run_script.
Result<Statement> Statement::prepare(sqlite3* db, std::string_view sql) {
  // An import that could not reopen anything leaves no connection; answer instead of crashing.
  if (!db) return HostError::sqlite("the database is not open");
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return HostError::sqlite(sqlite_message(db));
  }
  return Statement(db, s);
}

Statement& Statement::operator=(Statement&& o) noexcept {
  if (this != &o) {
    sqlite3_finalize(stmt_);
    db_ = o.db_;
    stmt_ = o.stmt_;
    // Both objects would otherwise finalize the same statement.
    o.stmt_ = nullptr;
  }
  return *this;
}

HostError Statement::failure() const { return HostError::sqlite(sqlite_message(db_)); }

Result<void> Statement::bind(int index, const DbValue& v) {
  int rc = SQLITE_OK;
  // The case numbers follow the order of alternatives in DbValue, so reordering that variant means
  // changing them too.
  switch (v.index()) {
    case 0: rc = sqlite3_bind_null(stmt_, index); break;
    case 1: rc = sqlite3_bind_int64(stmt_, index, std::get<1>(v)); break;
    case 2: rc = sqlite3_bind_double(stmt_, index, std::get<2>(v)); break;
    case 3: {
      const auto& s = std::get<3>(v);
      // SQLITE_TRANSIENT makes SQLite copy the text, so the value may be destroyed before the
      // statement is stepped.
      rc = sqlite3_bind_text64(stmt_, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      break;
    }
  }
  if (rc != SQLITE_OK) return failure();
  return {};
}

Result<void> Statement::bind_all(const std::vector<DbValue>& values) {
  // Surplus values fail with a range error, while parameters left without a value read as NULL.
  for (size_t i = 0; i < values.size(); ++i)
    if (auto r = bind(static_cast<int>(i + 1), values[i]); !r) return r;
  return {};
}

Result<bool> Statement::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  return failure();
}

Result<void> Statement::run() {
  for (;;) {
    auto r = step();
    if (!r) return r.error();
    if (!*r) return {};
  }
}

Result<void> execute(sqlite3* db, std::string_view sql, const std::vector<DbValue>& params) {
  auto st = Statement::prepare(db, sql);
  if (!st) return st.error();
  if (auto b = st->bind_all(params); !b) return b;
  return st->run();
}

Result<void> run_script(sqlite3* db, const char* sql) {
  if (!db) return HostError::sqlite("the database is not open");
  char* err = nullptr;
  // Execution stops at the first error, and earlier statements stay in effect unless the caller
  // opened a transaction around the script.
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    // The message is copied before the engine's buffer is freed.
    std::string m = err ? err : sqlite_message(db);
    sqlite3_free(err);
    return HostError::sqlite(m);
  }
  return {};
}

}  // namespace vantoro::store
