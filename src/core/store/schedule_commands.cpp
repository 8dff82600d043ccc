// The schedule event store: ranged list, upsert, delete and the reminder's fired stamp.
#include "store/schedule_commands.hpp"

#include <array>

#include "store/row.hpp"
#include "store/row_text.hpp"
#include "store/statement.hpp"
#include "store/timestamp.hpp"
#include "store/upsert.hpp"

namespace vantoro::store {
namespace {

// Serves the rows of schedule_events. Lists are written straight from the statement to JSON text,
// while upserts and deletes go through shared helpers that take their table from kSchedule. The
// names in this array must match columns of that table; id, created_at and updated_at are left out
// of it.
constexpr std::array kScheduleColumns = {"title",      "description",       "kind",        "color",
                                         "start_iso",  "end_iso",           "all_day",     "recurrence",
                                         "notify_before_min", "full_screen", "os_notify", "last_fired_iso"};
const TableSpec kSchedule{"schedule_events", kScheduleColumns};

}  // namespace

Result<JsonText> schedule_list(bridge::Store& store, const bridge::Args& args) {
  // Bounds compare as text and select by start alone; without a start bound the end bound is unused.
  auto from = args.opt_text("fromIso");
  auto to = args.opt_text("toIso");
  if (!from) return query_rows_text(store.conn(), "SELECT * FROM schedule_events ORDER BY start_iso ASC");
  if (!to)
    return query_rows_text(store.conn(), "SELECT * FROM schedule_events WHERE start_iso >= ?1 ORDER BY start_iso ASC",
                      {*from});
  // Both bounds are inclusive, but a longer text sorts after its own prefix: a bare day as toIso
  // leaves out events of that day whose start also carries a time.
  return query_rows_text(store.conn(),
                    "SELECT * FROM schedule_events WHERE start_iso >= ?1 AND start_iso <= ?2 ORDER BY start_iso ASC",
                    {*from, *to});
}

Result<Json> schedule_upsert(bridge::Store& store, const bridge::Args& args) {
  // The id that comes back is the whole answer, so a caller that needs the stored row has to list
  // it again.
  auto id = upsert_record(store.conn(), kSchedule, args.value("payload"));
  if (!id) return id.error();
  return Json(std::move(id).value());
}

Result<Json> schedule_delete(bridge::Store& store, const bridge::Args& args) {
  if (auto r = hard_delete(store.conn(), kSchedule.table, args.text("id")); !r) return r.error();
  return Json(nullptr);
}

// An id that matches no row still answers null as a success, because an UPDATE that changes
// nothing is not an error in SQLite.
Result<Json> schedule_mark_fired(bridge::Store& store, const bridge::Args& args) {
  auto r = execute(store.conn(), "UPDATE schedule_events SET last_fired_iso = ?1, updated_at = ?2 WHERE id = ?3",
                   {args.text("firedAtIso"), store_timestamp_now(), args.text("id")});
  if (!r) return r.error();
  return Json(nullptr);
}

}  // namespace vantoro::store
