// Whole-database commands: the file's path, export, import and reset.
#pragma once

#include "bridge/handler.hpp"

namespace vantoro::store {

Result<Json> db_path_str(bridge::Context& ctx, const bridge::Args& args);
Result<Json> db_export(bridge::Context& ctx, const bridge::Args& args);
Result<Json> db_import(bridge::Store& store, const bridge::Args& args);
Result<Json> db_reset(bridge::Store& store, const bridge::Args& args);

}  // namespace vantoro::store
