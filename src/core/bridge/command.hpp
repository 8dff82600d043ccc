// One row of a command table: the name, its arguments in decoding order, how it runs, its handler.
#pragma once

#include <vector>

#include "bridge/handler.hpp"

namespace vantoro::bridge {

enum class Exec {
  Direct,      // runs at once on the delivering thread, no lock (quick, never waits on anything)
  Store,       // runs on the store thread inside the store lock ("db mutex poisoned")
  StoreAdmin,  // store thread and lock too, but "mutex poisoned" (import, reset)
  StoreFile,   // runs on the store thread in order with the store commands, without the lock
  Worker,      // runs on the worker pool, never takes the store lock
  LongWorker,  // worker pool too, but never on the thread kept for short network calls
};

using DirectFn = Result<Json> (*)(Context&, const Args&);
using StoreFn = Result<Json> (*)(Store&, const Args&);
using StoreTextFn = Result<JsonText> (*)(Store&, const Args&);

struct Command {
  const char* name;
  std::vector<ArgSpec> args;
  Exec exec;
  DirectFn direct = nullptr;  // Direct, StoreFile and the workers
  StoreFn store = nullptr;    // Store and StoreAdmin
  StoreTextFn store_text = nullptr;  // Store commands that answer ready-made JSON text
};

using CommandTable = std::vector<Command>;

}  // namespace vantoro::bridge
