// The dispatcher: key check, lookup in the table it is given, argument decoding, store frame, worker tasks.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/command.hpp"
#include "bridge/context.hpp"
#include "bridge/request.hpp"
#include "bridge/store_lock.hpp"
#include "bridge/worker_pool.hpp"
#include "json.hpp"

namespace vantoro::bridge {

struct Reply {
  enum class Status { Ok, Err, Refused };
  Status status = Status::Ok;
  Json value;  // the success value, or the error text as a JSON string
  std::optional<std::string> text{};  // set instead of `value` when the command wrote JSON text itself

  // The answer as compact JSON text.
  std::string body() const { return text ? *text : value.dump(-1, ' ', false, Json::error_handler_t::replace); }
  // The answer as a JSON value (parses `text` when set).
  Json json() const { return text ? Json::parse(*text) : value; }
  // {"ok": VALUE} or {"err": VALUE} as text, the form both transports hand to the page.
  // Built in one allocation: a list's answer runs to megabytes.
  std::string envelope() const {
    const std::string dumped = text ? std::string() : body();
    const std::string& inner = text ? *text : dumped;
    std::string out;
    out.reserve(inner.size() + 8);
    out += status == Status::Ok ? "{\"ok\":" : "{\"err\":";
    out += inner;
    out += '}';
    return out;
  }
  bool ok() const { return status == Status::Ok; }
  // A command's outcome: the value, or the error's display text.
  static Reply from(Result<Json> r) {
    if (r) return {Status::Ok, std::move(r).value()};
    return {Status::Err, Json(r.error().display())};
  }
};

// 16 bytes from the OS secure random source, as 32 lowercase hex digits.
std::string make_bridge_key();

class Dispatcher {
 public:
  using Done = std::function<void(Reply)>;

  // `table` outlives the dispatcher (the product's is a static).
  Dispatcher(std::string key, Context ctx, const CommandTable& table, unsigned workers = 4);
  ~Dispatcher();

  // Answers through `done` exactly once. Direct commands answer before this returns (once ready);
  // store commands answer from the store thread, one at a time in arrival order, so the delivering
  // (window) thread never waits on the database; worker commands answer from a worker thread.
  void dispatch(std::string_view key, std::string_view cmd, const Json& args, Done done);

  // Blocking form for the harness and tests.
  Reply call(std::string_view key, std::string_view cmd, const Json& args);

  // Registers the shared store handle; requests that waited for it run now.
  void set_store(std::unique_ptr<StoreLock> store);

  // Outside calls in flight give up and later ones fail at once; for a prompt stop.
  void stop() { stopping_ = true; }

  Context& context() { return ctx_; }
  const std::string& key() const { return key_; }

 private:
  struct Pending {
    std::string cmd;
    Json args;
    Done done;
  };
  void run(std::string_view cmd, const Json& args, Done done);

  std::atomic<bool> stopping_{false};
  std::string key_;
  Context ctx_;
  const CommandTable& table_;
  std::unique_ptr<StoreLock> store_;
  std::mutex ready_mu_;
  bool ready_ = false;
  std::vector<Pending> pending_;
  WorkerPool store_thread_{1};  // a pool of one thread keeps the arrival order
  WorkerPool pool_;  // last two: joined first on destruction, while the rest still lives
};

}  // namespace vantoro::bridge
