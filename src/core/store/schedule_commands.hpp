// The schedule event store: ranged list, upsert, delete and the fired stamp.
#pragma once

#include "bridge/handler.hpp"

namespace vantoro::store {

Result<JsonText> schedule_list(bridge::Store& store, const bridge::Args& args);
Result<Json> schedule_upsert(bridge::Store& store, const bridge::Args& args);
Result<Json> schedule_delete(bridge::Store& store, const bridge::Args& args);
Result<Json> schedule_mark_fired(bridge::Store& store, const bridge::Args& args);

}  // namespace vantoro::store
