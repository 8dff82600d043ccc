// Turning a chosen file into the database an import puts in place, or refusing it.
#pragma once

#include <filesystem>

#include "error.hpp"

namespace vantoro::store {

// Checks that `source` is a database of ours (a regular file; our tables with at least our
// columns of compatible types; no tables, views or triggers we do not make; not from a newer
// build) and writes its records into `staging`, a new file in our own schema at the latest
// version: an older file passes through the same migrations as at start-up. The source is only
// read. Refusals read "not a Vantoro database: …"; `staging` is left for the caller to remove.
Result<void> rebuild_import(const std::filesystem::path& source, const std::filesystem::path& staging);

}  // namespace vantoro::store
