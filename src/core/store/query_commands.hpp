// Cross-table reads: the customer summary, the recent-activity feed and the search.
#pragma once

#include "bridge/handler.hpp"

namespace vantoro::store {

Result<Json> stats_summary(bridge::Store& store, const bridge::Args& args);
Result<Json> recent_activity(bridge::Store& store, const bridge::Args& args);
Result<Json> search_all(bridge::Store& store, const bridge::Args& args);

}  // namespace vantoro::store
