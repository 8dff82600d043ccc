// The one shared store handle: the open connection behind one lock with a poisoned flag.
#pragma once

#include <filesystem>
#include <mutex>

#include "store/database.hpp"

namespace vantoro::bridge {

// What a store command sees while it holds the lock.
struct Store {
  store::DbPtr db;              // swapped only by the import
  std::filesystem::path path;   // the database file
  sqlite3* conn() const { return db.get(); }
};

class StoreLock {
 public:
  StoreLock(store::DbPtr db, std::filesystem::path path) : store_{std::move(db), std::move(path)} {}

  const std::filesystem::path& path() const { return store_.path; }

  // Runs `fn(store)` under the lock. Poisoned → `poisoned_text`; a fault inside poisons for good.
  template <class Fn>
  auto with(const char* poisoned_text, Fn&& fn) -> decltype(fn(std::declval<Store&>())) {
    std::unique_lock lk(mu_);
    if (poisoned_) return HostError::msg(poisoned_text);
    try {
      return fn(store_);
    } catch (const std::exception& e) {
      poisoned_ = true;
      return HostError::msg(std::string("command failed abnormally: ") + e.what());
    } catch (...) {
      poisoned_ = true;
      return HostError::msg("command failed abnormally");
    }
  }

  bool poisoned() {
    std::lock_guard lk(mu_);
    return poisoned_;
  }

 private:
  std::mutex mu_;
  bool poisoned_ = false;
  Store store_;
};

}  // namespace vantoro::bridge
