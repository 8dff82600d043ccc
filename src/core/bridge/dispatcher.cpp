// Dispatch of one bridge request from key check to encoded answer.
#include "bridge/dispatcher.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <future>
#include <sys/random.h>

namespace vantoro::bridge {
namespace {

// Takes a request through key check, readiness gate, table lookup and argument decoding, then
// picks a thread by the command's Exec. Requests with a good key that arrive before set_store wait
// in pending_, and set_store runs them through the same run() path. Handler results and errors
// alike become a Reply handed to `done`.
Reply err_reply(const HostError& e) { return {Reply::Status::Err, Json(e.display())}; }

const Command* find_command(const CommandTable& table, std::string_view name) {
  for (const auto& c : table)
    if (name == c.name) return &c;
  return nullptr;
}

// Turns a std::exception into an error result. On a pool thread it would otherwise end the
// program, since WorkerPool::run catches nothing.
Result<Json> run_direct(DirectFn fn, Context& ctx, const Args& args) {
  try {
    return fn(ctx, args);
  } catch (const std::exception& e) {
    return HostError::msg(std::string("command failed abnormally: ") + e.what());
  }
}

}  // namespace

std::string make_bridge_key() {
  unsigned char bytes[16];
  size_t got = 0;
  while (got < sizeof bytes) {
    ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n <= 0) continue;  // EINTR; getrandom blocks only until the pool is seeded
    got += static_cast<size_t>(n);
  }
  static const char* hex = "0123456789abcdef";
  std::string key;
  for (unsigned char b : bytes) {
    // High half first: byte 0xAF becomes "af", so 16 bytes give 32 digits.
    key += hex[b >> 4];
    key += hex[b & 15];
  }
  return key;
}

Dispatcher::Dispatcher(std::string key, Context ctx, const CommandTable& table, unsigned workers)
    : key_(std::move(key)), ctx_(ctx), table_(table), pool_(workers) {
  // Must point at this object's own flag: ctx_ is a copy, and stop() sets stopping_ here.
  ctx_.stopping = &stopping_;
}

// Calls in flight give up before the pools are joined, so closing never waits on a slow server.
Dispatcher::~Dispatcher() { stop(); }

void Dispatcher::set_store(std::unique_ptr<StoreLock> store) {
  std::vector<Pending> waiting;
  {
    std::lock_guard lk(ready_mu_);
    store_ = std::move(store);
    ctx_.store = store_.get();
    ready_ = true;
    // Taken out under the lock but run after it is released: a Direct command answers inside
    // run(), and a `done` that dispatched again would deadlock on ready_mu_.
    waiting.swap(pending_);
  }
  for (auto& p : waiting) run(p.cmd, p.args, std::move(p.done));
}

void Dispatcher::dispatch(std::string_view key, std::string_view cmd, const Json& args, Done done) {
  if (!key_matches(key_, key)) {
    done({Reply::Status::Refused, Json("bridge key refused")});
    return;
  }
  {
    std::lock_guard lk(ready_mu_);
    if (!ready_) {
      // Owning copies, because the caller's name view and arguments need not outlive this call.
      pending_.push_back({std::string(cmd), args, std::move(done)});
      return;
    }
  }
  run(cmd, args, std::move(done));
}

Reply Dispatcher::call(std::string_view key, std::string_view cmd, const Json& args) {
  std::promise<Reply> p;
  auto f = p.get_future();
  // Capturing p by reference relies on the wait below. Calling this for a store command from the
  // store thread would block forever, as that single thread has to produce the answer.
  dispatch(key, cmd, args, [&p](Reply r) { p.set_value(std::move(r)); });
  return f.get();
}

void Dispatcher::run(std::string_view name, const Json& raw_args, Done done) {
  const Command* cmd = find_command(table_, name);
  if (!cmd) {
    done(err_reply(HostError::msg("Command " + std::string(name) + " not found")));
    return;
  }
  auto args = decode_args(cmd->name, cmd->args, raw_args);
  if (!args) {
    done(err_reply(args.error()));
    return;
  }
  switch (cmd->exec) {
    case Exec::Direct:
      done(Reply::from(run_direct(cmd->direct, ctx_, *args)));
      return;
    case Exec::Store:
    case Exec::StoreAdmin:
      store_thread_.post([this, cmd, a = std::move(args).value(), done = std::move(done)]() mutable {
        const char* poisoned = cmd->exec == Exec::Store ? "db mutex poisoned" : "mutex poisoned";
        // A text handler takes precedence over `store`; its output goes into Reply::text, which
        // body() and envelope() use without dumping a Json value.
        if (StoreTextFn text_fn = cmd->store_text) {
          auto r = store_->with(poisoned, [&](Store& s) { return text_fn(s, a); });
          done(r ? Reply{Reply::Status::Ok, Json(), std::move(r->text)} : err_reply(r.error()));
          return;
        }
        done(Reply::from(store_->with(poisoned, [&](Store& s) { return cmd->store(s, a); })));
      });
      return;
    case Exec::StoreFile:
      // Bypasses StoreLock, so an exception here becomes an error without poisoning the store.
      store_thread_.post([this, fn = cmd->direct, a = std::move(args).value(), done = std::move(done)]() mutable {
        done(Reply::from(run_direct(fn, ctx_, a)));
      });
      return;
    case Exec::Worker:
    case Exec::LongWorker:
      pool_.post(
          [this, fn = cmd->direct, a = std::move(args).value(), done = std::move(done)]() mutable {
            done(Reply::from(run_direct(fn, ctx_, a)));
          },
          cmd->exec == Exec::LongWorker);
      return;
  }
}

}  // namespace vantoro::bridge
