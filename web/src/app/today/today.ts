// Pure rules of the Today page: the schedule window, "What's next", the bedtime line, focus progress and order.
import { greeting, longDate } from "@/lib/format";
import { formatDateTime } from "@/lib/intl";
import type { FocusItem, ScheduleEvent } from "@/lib/records";

const MINUTE = 60_000;

/** Local midnight today to local midnight two days later, as ISO timestamps (the form events are stored in). */
export function scheduleWindow(now: Date): { fromIso: string; toIso: string } {
  const from = new Date(now.getFullYear(), now.getMonth(), now.getDate());
  const to = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 2);
  return { fromIso: from.toISOString(), toIso: to.toISOString() };
}

function startMs(e: Pick<ScheduleEvent, "start_iso">): number {
  return Date.parse(e.start_iso);
}

const byStartText = <E extends Pick<ScheduleEvent, "start_iso">>(a: E, b: E) =>
  a.start_iso < b.start_iso ? -1 : a.start_iso > b.start_iso ? 1 : 0;

/** Events starting from ten minutes ago to the end of today (local), by start, at most five. */
export function upcomingEvents<E extends Pick<ScheduleEvent, "start_iso">>(events: readonly E[], now: Date): E[] {
  const from = now.getTime() - 10 * MINUTE;
  const end = new Date(now.getFullYear(), now.getMonth(), now.getDate(), 23, 59, 59, 999).getTime();
  return events
    .filter((e) => {
      const t = startMs(e);
      return t >= from && t <= end;
    })
    .sort(byStartText)
    .slice(0, 5);
}

/** The first bedtime event (by start) that started at most five minutes ago or lies ahead. */
export function nextBedtime<E extends Pick<ScheduleEvent, "start_iso" | "kind">>(events: readonly E[], now: Date): E | null {
  const from = now.getTime() - 5 * MINUTE;
  return [...events].sort(byStartText).find((e) => e.kind === "bedtime" && startMs(e) >= from) ?? null;
}

type TimedEvent = Pick<ScheduleEvent, "id" | "start_iso" | "kind">;

/**
 * What the clock alone decides on the page (greeting, date line, the events listed, the bedtime
 * line): two moments with the same view need no new frame.
 */
export function clockView(events: readonly TimedEvent[], now: Date): string {
  const listed = upcomingEvents(events, now).map((e) => e.id);
  return [greeting(now), longDate(now), listed.join(","), nextBedtime(events, now)?.id ?? ""].join("\n");
}

export interface FocusProgress {
  done: number;
  total: number;
  /** Whole percent of done items, 0 without items. */
  percent: number;
}

export function focusProgress(items: readonly Pick<FocusItem, "completed">[]): FocusProgress {
  const total = items.length;
  const done = items.filter((i) => Boolean(i.completed)).length;
  return { done, total, percent: total ? Math.round((done / total) * 100) : 0 };
}

/**
 * The writes that move item `from` to place `to`: every item whose position changes gets its new
 * index as `order_index`. Empty when the move goes nowhere.
 */
export function reorderWrites(
  items: readonly Pick<FocusItem, "id" | "order_index">[],
  from: number,
  to: number,
): { id: string; order_index: number }[] {
  if (from === to || from < 0 || to < 0 || from >= items.length || to >= items.length) return [];
  const next = [...items];
  const [moved] = next.splice(from, 1);
  next.splice(to, 0, moved);
  return next.flatMap((item, i) => (item.order_index === i ? [] : [{ id: item.id, order_index: i }]));
}

/** "9:05 AM": numeric hour, two-digit minute. */
export function clockTime(iso: string): string {
  return formatDateTime(new Date(iso), { hour: "numeric", minute: "2-digit" });
}

/** "Tue 10:30 PM": short weekday, hour and minute. */
export function weekdayTime(iso: string): string {
  return formatDateTime(new Date(iso), { weekday: "short", hour: "numeric", minute: "2-digit" });
}

/** "9:05 AM, Mar 5" style stamp of a briefing; empty for an unreadable time. */
export function briefingStamp(iso: string): string {
  const d = new Date(iso);
  if (Number.isNaN(d.getTime())) return "";
  return formatDateTime(d, { hour: "numeric", minute: "2-digit", month: "short", day: "numeric" });
}
