// Pure rules of the build log: calendar-day arithmetic, the streak, the 84-day heatmap and the
// history list. Dates are local calendar days written YYYY-MM-DD; no time zone is involved.
import type { BuildLog } from "@/lib/records";

const DAY_MS = 86_400_000;

/** The calendar day `n` days before `date` (YYYY-MM-DD). */
export function daysBefore(date: string, n: number): string {
  const [y, m, d] = date.split("-").map(Number);
  const t = new Date(Date.UTC(y, m - 1, d) - n * DAY_MS);
  return `${String(t.getUTCFullYear()).padStart(4, "0")}-${String(t.getUTCMonth() + 1).padStart(2, "0")}-${String(t.getUTCDate()).padStart(2, "0")}`;
}

const hasText = (l: Pick<BuildLog, "raw_content">) => typeof l.raw_content === "string" && l.raw_content !== "";

export const MAX_STREAK = 365;

/** Days in a row, ending today, with a non-empty entry; 0 without one today. */
export function streak(logs: readonly Pick<BuildLog, "date" | "raw_content">[], today: string): number {
  const written = new Set(logs.filter(hasText).map((l) => l.date));
  let n = 0;
  while (n < MAX_STREAK && written.has(daysBefore(today, n))) n++;
  return n;
}

export const HEAT_DAYS = 84;
export const HEAT_ROWS = 7;

export interface HeatCell {
  date: string;
  daysAgo: number;
  marked: boolean;
  /** Accent strength in percent for a marked cell. */
  strength: number;
  tooltip: string;
  row: number;
  col: number;
}

/** 7 rows × 12 columns, filled column by column from the top; the last cell is today. */
export function heatmap(logs: readonly Pick<BuildLog, "date">[], today: string): HeatCell[] {
  const logged = new Set(logs.map((l) => l.date));
  return Array.from({ length: HEAT_DAYS }, (_, i) => {
    const daysAgo = HEAT_DAYS - 1 - i;
    const date = daysBefore(today, daysAgo);
    const marked = logged.has(date);
    return {
      date,
      daysAgo,
      marked,
      strength: 40 + 4 * Math.max(0, 10 - daysAgo),
      tooltip: marked ? `${date} · logged` : date,
      row: i % HEAT_ROWS,
      col: Math.floor(i / HEAT_ROWS),
    };
  });
}

/** Every entry except today's, in list order (newest first). */
export const earlierEntries = <L extends Pick<BuildLog, "date">>(logs: readonly L[], today: string): L[] =>
  logs.filter((l) => l.date !== today);

export const PREVIEW_CHARS = 80;
export const preview = (text: string | null) => (text ?? "").slice(0, PREVIEW_CHARS);
