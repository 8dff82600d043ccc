// Calendar arithmetic of the schedule: week and day windows in local time, grid geometry and the
// conversions between stored ISO timestamps and the local date-and-time fields.
import type { ScheduleEvent } from "@/lib/records";
import { formatDateTime } from "@/lib/intl";

export const HOUR_PX = 48;
export const GUTTER_PX = 48;
/** An event without an end is drawn this long. */
export const OPEN_END_MINUTES = 45;
/** The shortest block drawn, in minutes. */
export const MIN_BLOCK_MINUTES = 24;
/** The grid opens scrolled so that 08:00 is at the top. */
export const INITIAL_SCROLL_PX = 8 * HOUR_PX;

export type ScheduleView = "week" | "day";

export interface IsoRange {
  fromIso: string;
  toIso: string;
}

/** Local midnight of the date. */
export function startOfDay(d: Date): Date {
  return new Date(d.getFullYear(), d.getMonth(), d.getDate());
}

/** The same local wall time `n` days later (calendar days, so DST days stay whole days). */
export function addDays(d: Date, n: number): Date {
  const r = new Date(d);
  r.setDate(r.getDate() + n);
  return r;
}

/** Monday, local midnight, of the week holding `d`. */
export function weekStart(d: Date): Date {
  return addDays(startOfDay(d), -((d.getDay() + 6) % 7));
}

export function sameDay(a: Date, b: Date): boolean {
  return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate();
}

/** The local days from `start`, `count` of them. */
export function daysFrom(start: Date, count: number): Date[] {
  return Array.from({ length: count }, (_, i) => addDays(start, i));
}

/** `count` local days from `start`'s midnight, as the inclusive ISO bounds `schedule_list` takes. */
export function daysWindow(start: Date, count: number): IsoRange {
  const from = startOfDay(start);
  return { fromIso: from.toISOString(), toIso: addDays(from, count).toISOString() };
}

/** What the page loads: the week from Monday, or the one chosen day. */
export function visibleWindow(view: ScheduleView, week: Date, day: Date): IsoRange {
  return view === "week" ? daysWindow(weekStart(week), 7) : daysWindow(day, 1);
}

/** Today and tomorrow: the window of the dashboard's "What's next". */
export function twoDayWindow(now: Date): IsoRange {
  return daysWindow(now, 2);
}

export const minutesSinceMidnight = (d: Date) => d.getHours() * 60 + d.getMinutes() + d.getSeconds() / 60;

/** Minutes an event lasts on the grid; no end (or an unreadable one) counts as 45. */
export function durationMinutes(ev: Pick<ScheduleEvent, "start_iso" | "end_iso">): number {
  const start = Date.parse(ev.start_iso);
  const end = ev.end_iso ? Date.parse(ev.end_iso) : NaN;
  return Number.isFinite(end) ? (end - start) / 60_000 : OPEN_END_MINUTES;
}

/** Top and height in pixels of an event's block in its start day's column. */
export function blockGeometry(ev: Pick<ScheduleEvent, "start_iso" | "end_iso">): { top: number; height: number } {
  const start = new Date(ev.start_iso);
  const top = (minutesSinceMidnight(start) / 60) * HOUR_PX;
  const height = (Math.max(MIN_BLOCK_MINUTES, durationMinutes(ev)) / 60) * HOUR_PX - 2;
  return { top, height };
}

/** The events of one column: those whose stored start falls on that local day. */
export function eventsOnDay<T extends Pick<ScheduleEvent, "start_iso">>(events: readonly T[], day: Date): T[] {
  return events.filter((e) => {
    const s = new Date(e.start_iso);
    return !Number.isNaN(s.getTime()) && sameDay(s, day);
  });
}

/** Events whose start is now or later, by start, at most `limit`. */
export function upcoming<T extends Pick<ScheduleEvent, "start_iso">>(events: readonly T[], now: Date, limit = 6): T[] {
  const t = now.getTime();
  // Parsed once: the page runs this on every render over everything it loaded.
  return events
    .map((e) => ({ e, at: Date.parse(e.start_iso) }))
    .filter((x) => x.at >= t)
    .sort((a, b) => a.at - b.at)
    .slice(0, limit)
    .map((x) => x.e);
}

const two = (n: number) => String(n).padStart(2, "0");

/** Local "HH:MM". */
export function clockTime(d: Date): string {
  return `${two(d.getHours())}:${two(d.getMinutes())}`;
}

/** The gutter label of an hour row; hour 0 has none. */
export function hourLabel(hour: number): string {
  return hour === 0 ? "" : `${two(hour)}:00`;
}

/** "Monday, January 5". */
export function longDay(d: Date): string {
  return formatDateTime(d, { weekday: "long", month: "long", day: "numeric" }, "en-US");
}

/** "Mon" and "5", for a column heading or a card. */
export function shortWeekday(d: Date): string {
  return formatDateTime(d, { weekday: "short" }, "en-US");
}

/** The header line under "Schedule". */
export function rangeSubtitle(view: ScheduleView, week: Date, day: Date): string {
  if (view === "day") return longDay(day);
  const start = weekStart(week);
  return `${longDay(start)} — ${longDay(addDays(start, 6))}`;
}

/** A stored ISO timestamp as the value of a local date-and-time field, to the minute. */
export function toLocalInput(iso: string | null): string {
  if (!iso) return "";
  const d = new Date(iso);
  if (Number.isNaN(d.getTime())) return "";
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}T${clockTime(d)}`;
}

/** A local date-and-time field's value as an ISO timestamp; null when empty or unreadable. */
export function fromLocalInput(value: string): string | null {
  const m = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})$/.exec(value.trim());
  if (!m) return null;
  const [, y, mo, d, h, mi] = m.map(Number);
  const date = new Date(y, mo - 1, d, h, mi);
  return Number.isNaN(date.getTime()) ? null : date.toISOString();
}

/** "5 events shown". */
export function shownCount(n: number): string {
  return `${n} event${n === 1 ? "" : "s"} shown`;
}
