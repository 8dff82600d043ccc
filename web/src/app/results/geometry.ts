// Chart geometry of the results page: the rows the two charts plot, their value scales, the date
// ticks along the bottom and when the revenue line carries dots.
import { parseDayDate } from "@/lib/format";
import type { MetricSnapshot } from "@/lib/records";
import { formatDateTime } from "@/lib/intl";

/** One plotted snapshot: `k` is its place in date order, the x position of both charts. */
export interface ChartRow {
  k: number;
  date: string;
  mrr: number;
  waitlist: number;
  trial: number;
  paying: number;
}

export function chartRows(snapshots: readonly MetricSnapshot[]): ChartRow[] {
  return snapshots.map((s, k) => ({
    k,
    date: s.date,
    mrr: s.mrr,
    waitlist: s.waitlist_count,
    trial: s.trial_customers,
    paying: s.paying_customers,
  }));
}

/** Up to this many snapshots each one is drawn as a dot; past it the dots would merge into a smear. */
export const MAX_DOTS = 120;
export const DOT_R = 2;
export const ACTIVE_DOT_R = 4;
/** How many date labels the bottom axis carries at most. */
export const MAX_X_TICKS = 5;

export interface ValueScale {
  min: number;
  max: number;
  ticks: number[];
}

const STEP_FACTORS = [1, 2, 2.5, 5, 10];

/** The smallest round step (1, 2, 2.5 or 5 times a power of ten, never below 1) covering `raw`. */
export function niceStep(raw: number): number {
  if (!(raw > 1)) return 1;
  const power = 10 ** Math.floor(Math.log10(raw));
  for (const f of STEP_FACTORS) {
    const step = f * power;
    // 2.5 only where it stays whole.
    if (step >= raw - 1e-9 && Number.isInteger(step)) return step;
  }
  return 10 * power;
}

/**
 * The y range and its labels: always includes 0, widens to round numbers with at most `count`
 * steps between labels, and spans at least `count` when every value is 0 (an all-zero series
 * sits on the bottom line rather than in the middle of nowhere).
 */
export function valueScale(values: readonly number[], count = 4): ValueScale {
  const finite = values.filter(Number.isFinite);
  const lo = Math.min(0, ...finite);
  const hi = Math.max(0, ...finite);
  const step = niceStep((hi - lo) / count);
  const min = Math.floor(lo / step) * step;
  const max = Math.max(Math.ceil(hi / step) * step, min + count * (hi === lo ? step : 0), min + step);
  const ticks: number[] = [];
  for (let v = min; v <= max + step / 2; v += step) ticks.push(Math.round(v * 100) / 100);
  return { min, max: ticks[ticks.length - 1], ticks };
}

/** The funnel's scale: its three counts stack, so the top is the largest sum. */
export function funnelScale(rows: readonly ChartRow[]): ValueScale {
  return valueScale(rows.map((r) => r.waitlist + r.trial + r.paying));
}

/** The x range over the snapshot places; a lone snapshot sits in the middle of the plot. */
export function xDomain(count: number): [number, number] {
  return count <= 1 ? [-1, 1] : [0, count - 1];
}

/** Evenly spread snapshot places for date labels, always the first and the last. */
export function xTicks(count: number, most = MAX_X_TICKS): number[] {
  if (count <= 0) return [];
  if (count <= most) return Array.from({ length: count }, (_, k) => k);
  const gap = (count - 1) / (most - 1);
  return Array.from({ length: most }, (_, i) => Math.round(i * gap));
}

/** "Mar 5" for a series within one year, "Mar 2025" for one spanning years. */
export function dateTick(date: string, spansYears: boolean): string {
  const d = parseDayDate(date);
  if (!d) return date;
  return formatDateTime(d, spansYears ? { month: "short", year: "numeric" } : { month: "short", day: "numeric" });
}

export function spansYears(rows: readonly ChartRow[]): boolean {
  return rows.length > 1 && rows[0].date.slice(0, 4) !== rows[rows.length - 1].date.slice(0, 4);
}

/** The revenue axis labels: "$" and the value. */
export const moneyTick = (v: number) => `$${v}`;

export const showDots = (count: number) => count <= MAX_DOTS;

/** Width of the y axis so its longest label fits (about 7 pixels a character at the label size). */
export function axisWidth(labels: readonly string[]): number {
  const longest = Math.max(1, ...labels.map((l) => l.length));
  return Math.max(28, longest * 7 + 10);
}
