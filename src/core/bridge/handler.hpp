// What a command handler sees: its decoded arguments, and the store (inside the lock) or the
// context. Command modules include this and nothing else of the bridge.
#pragma once

#include "bridge/args.hpp"
#include "bridge/context.hpp"
#include "bridge/store_lock.hpp"
#include "error.hpp"
#include "json.hpp"
