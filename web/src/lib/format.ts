// Shared formatting helpers: money, dates, today's date and the greeting, all in local time.
import { formatDateTime } from "./intl";

// Formatters are made once: a new one per call costs up to half a millisecond, a good part of a
// frame in a long list that scrolls.
let moneyFormat: Intl.NumberFormat | undefined;
let utcDayFormat: Intl.DateTimeFormat | undefined;
let shortDate: Intl.DateTimeFormat | undefined;
const SHORT_DAY: Intl.DateTimeFormatOptions = { month: "short", day: "numeric", year: "numeric" };

/** "$" and the value rounded half-up to a whole number, with locale grouping; "$0" for non-numbers. */
export function formatMoney(value?: number | null): string {
  if (typeof value !== "number" || Number.isNaN(value)) return "$0";
  // `|| 0` folds -0 (from e.g. -0.4) into 0 so it never prints as "-0".
  const whole = Math.round(value) || 0;
  return "$" + (moneyFormat ??= new Intl.NumberFormat()).format(whole);
}

const DATE_ONLY = /^(\d{4})-(\d{2})-(\d{2})$/;

/** Parses YYYY-MM-DD as a local calendar day; null when it names no real day. */
export function parseDayDate(text: string): Date | null {
  const m = DATE_ONLY.exec(text);
  if (!m) return null;
  const y = Number(m[1]);
  const mo = Number(m[2]);
  const d = Number(m[3]);
  const date = new Date(y, mo - 1, d);
  date.setFullYear(y); // years below 100 would otherwise map to 19xx
  if (date.getFullYear() !== y || date.getMonth() !== mo - 1 || date.getDate() !== d) return null;
  return date;
}

/** The locale's short date ("Mar 5, 2025"); a date-only text is that calendar day everywhere. */
export function formatDate(value?: string | Date | null): string {
  if (value === undefined || value === null || value === "") return "—";
  if (typeof value === "string" && DATE_ONLY.test(value)) {
    const day = parseDayDate(value);
    if (!day) return "—";
    // The same calendar day at UTC midnight, shown in UTC: no zone (cached or current) can shift it.
    const utc = new Date(0);
    utc.setUTCFullYear(day.getFullYear(), day.getMonth(), day.getDate());
    return (utcDayFormat ??= new Intl.DateTimeFormat(undefined, { ...SHORT_DAY, timeZone: "UTC" })).format(utc);
  }
  const date = value instanceof Date ? value : typeof value === "string" ? new Date(value) : null;
  if (!date || Number.isNaN(date.getTime())) return "—";
  shortDate ??= new Intl.DateTimeFormat(undefined, SHORT_DAY);
  return shortDate.format(date);
}

function pad2(n: number): string {
  return String(n).padStart(2, "0");
}

/** A local calendar date as YYYY-MM-DD. */
export function isoDay(date: Date): string {
  return `${String(date.getFullYear()).padStart(4, "0")}-${pad2(date.getMonth() + 1)}-${pad2(date.getDate())}`;
}

/** Today's local calendar date as YYYY-MM-DD. */
export function todayIso(): string {
  return isoDay(new Date());
}

/** The local calendar date before today as YYYY-MM-DD. */
export function yesterdayIso(now: Date = new Date()): string {
  const d = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 1);
  return isoDay(d);
}

/** Greeting for the local hour. */
export function greeting(now: Date = new Date()): string {
  const h = now.getHours();
  if (h < 5) return "Still up";
  if (h < 12) return "Good morning";
  if (h < 17) return "Good afternoon";
  if (h < 22) return "Good evening";
  return "Late night";
}

/** Weekday, month name and day without the year ("Monday, March 3"). */
export function longDate(date: Date = new Date()): string {
  return formatDateTime(date, { weekday: "long", month: "long", day: "numeric" });
}
