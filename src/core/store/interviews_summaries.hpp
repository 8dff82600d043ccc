// The interviews list as the interviews page shows it: a few short columns per row, searched in the store.
#pragma once

#include "bridge/handler.hpp"

namespace vantoro::store {

// Rows of id, agent_name, brokerage, date, status and pain_count (the text items of
// extracted_pains_json; unreadable or non-list JSON counts 0), in interviews_list order. A non-empty
// `query` keeps the rows whose name, brokerage, transcript or notes contain it, ignoring case.
Result<JsonText> interviews_summaries(bridge::Store& store, const bridge::Args& args);

}  // namespace vantoro::store
