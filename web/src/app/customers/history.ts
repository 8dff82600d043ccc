// A customer's activity log and MRR history: what a save adds to them, how they are read leniently
// and how each entry reads in the timeline.
import { formatMoney } from "@/lib/format";
import { db } from "@/lib/db";
import { asObject, readJson, type Customer } from "@/lib/records";
import { customerActivityKey, customerMrrKey } from "@/lib/settings";
import { localeDate } from "@/lib/intl";

export const MAX_ENTRIES = 200;
export const MAX_POINTS = 60;

export type ActivityKind = "created" | "stage" | "plan" | "health" | "contact" | "mrr" | "note";

export interface ActivityEntry {
  at: string;
  kind: string;
  from?: unknown;
  to?: unknown;
  text?: string;
}

export interface MrrPoint {
  at: string;
  mrr: number;
}

/** The fields a save may change, as the page holds them. */
export type CustomerState = Partial<Pick<Customer, "name" | "stage" | "plan" | "health" | "last_contact" | "mrr" | "notes">>;

/** One step of recording a save: an activity entry or an MRR point, in the order they are added. */
export type HistoryStep = { entry: Omit<ActivityEntry, "at"> } | { point: number };

const isNumber = (v: unknown): v is number => typeof v === "number" && Number.isFinite(v);
const present = (v: unknown) => v !== undefined && v !== null;

const TRACKED: readonly [keyof CustomerState, ActivityKind][] = [
  ["stage", "stage"],
  ["plan", "plan"],
  ["health", "health"],
  ["last_contact", "contact"],
];

/** What saving `next` over `old` (none for a new customer) adds to the log and the history. */
export function historySteps(old: CustomerState | null, next: CustomerState): HistoryStep[] {
  if (old === null) {
    const steps: HistoryStep[] = [{ entry: { kind: "created", text: next.name ?? "" } }];
    if (isNumber(next.mrr)) steps.push({ point: next.mrr });
    return steps;
  }
  const steps: HistoryStep[] = [];
  for (const [field, kind] of TRACKED) {
    const to = next[field];
    if (present(to) && to !== old[field]) steps.push({ entry: { kind, from: old[field] ?? null, to } });
  }
  if (isNumber(next.mrr) && next.mrr !== old.mrr) {
    steps.push({ entry: { kind: "mrr", from: isNumber(old.mrr) ? old.mrr : null, to: next.mrr } });
    steps.push({ point: next.mrr });
  }
  if (typeof next.notes === "string" && next.notes !== old.notes) {
    steps.push({ entry: { kind: "note", text: next.notes.slice(0, 160) } });
  }
  return steps;
}

/** The stored log; anything unreadable, and items that are not objects, read as nothing. */
export function readActivity(text: unknown): ActivityEntry[] {
  const v = readJson(text);
  if (!Array.isArray(v)) return [];
  return v
    .filter((e) => e !== null && typeof e === "object" && !Array.isArray(e))
    .map((e) => {
      const o = asObject(e);
      return { ...o, at: String(o.at ?? ""), kind: String(o.kind ?? "") } as ActivityEntry;
    });
}

/** The stored MRR history; points without a numeric MRR are dropped. */
export function readMrrHistory(text: unknown): MrrPoint[] {
  const v = readJson(text);
  if (!Array.isArray(v)) return [];
  return v
    .map((p) => asObject(p))
    .filter((p) => isNumber(p.mrr))
    .map((p) => ({ at: String(p.at ?? ""), mrr: p.mrr as number }));
}

/** Puts an entry in front and keeps the newest MAX_ENTRIES. */
export function addEntry(log: readonly ActivityEntry[], entry: ActivityEntry): ActivityEntry[] {
  return [entry, ...log].slice(0, MAX_ENTRIES);
}

/** Appends a point unless the last one is within 0.001; keeps the newest MAX_POINTS. Null when unchanged. */
export function addPoint(history: readonly MrrPoint[], point: MrrPoint): MrrPoint[] | null {
  const last = history.length ? history[history.length - 1].mrr : 0;
  if (Math.abs(last - point.mrr) <= 0.001) return null;
  return [...history, point].slice(-MAX_POINTS);
}

const shown = (v: unknown) => (v === undefined || v === null || v === "" ? "—" : String(v));
const money = (v: unknown) => formatMoney(isNumber(v) ? v : 0);

/** The timeline line of an entry. */
export function entryText(e: ActivityEntry): string {
  switch (e.kind) {
    case "created":
      return e.text ? `Added to customers — ${e.text}` : "Added to customers";
    case "stage":
      return `Stage moved ${shown(e.from)} → ${shown(e.to)}`;
    case "plan":
      return `Plan changed ${shown(e.from)} → ${shown(e.to)}`;
    case "health":
      return `Health ${shown(e.to)}`;
    case "contact":
      return e.text ? e.text : "Contact logged";
    case "mrr":
      return `MRR ${money(e.from)} → ${money(e.to)}`;
    case "note":
      return "Note updated";
    default:
      return "Updated";
  }
}

export type Tone = "accent" | "warning" | "success" | "muted";

/** The colour of an entry's dot. */
export function entryTone(kind: string): Tone {
  if (kind === "created" || kind === "stage" || kind === "contact") return "accent";
  if (kind === "plan" || kind === "health") return "warning";
  if (kind === "mrr") return "success";
  return "muted";
}

/** How long ago `at` was: "just now", "5m ago", "3h ago", "2d ago", or the locale's date. */
export function ageText(at: string, now: Date): string {
  const t = Date.parse(at);
  if (Number.isNaN(t)) return "";
  const s = (now.getTime() - t) / 1000;
  if (s < 60) return "just now";
  if (s < 3600) return `${Math.floor(s / 60)}m ago`;
  if (s < 86400) return `${Math.floor(s / 3600)}h ago`;
  if (s < 30 * 86400) return `${Math.floor(s / 86400)}d ago`;
  return localeDate(new Date(t));
}

/** Writes what a save adds to the customer's log and history. Without an id nothing is recorded.
 *  Host failures reject, like a failed save. */
export async function recordHistory(
  id: string | null | undefined,
  old: CustomerState | null,
  next: CustomerState,
  now: Date = new Date(),
): Promise<void> {
  if (!id) return;
  const at = now.toISOString();
  const steps = historySteps(old, next);
  const entries = steps.flatMap((s) => ("entry" in s ? [{ ...s.entry, at }] : []));
  const points = steps.flatMap((s) => ("point" in s ? [s.point] : []));
  if (entries.length) {
    const key = customerActivityKey(id);
    let log = readActivity(await db.settingGet(key));
    for (const e of entries) log = addEntry(log, e);
    await db.settingSet(key, JSON.stringify(log));
  }
  for (const mrr of points) {
    const key = customerMrrKey(id);
    const next = addPoint(readMrrHistory(await db.settingGet(key)), { at, mrr });
    if (next) await db.settingSet(key, JSON.stringify(next));
  }
}

/** Adds one entry (with `at` = now) to a customer's log. */
export async function logActivity(id: string, entry: Omit<ActivityEntry, "at">, now: Date = new Date()): Promise<void> {
  const key = customerActivityKey(id);
  const log = addEntry(readActivity(await db.settingGet(key)), { ...entry, at: now.toISOString() });
  await db.settingSet(key, JSON.stringify(log));
}

/** A customer's log and MRR history, read together. */
export async function loadTimeline(id: string): Promise<{ log: ActivityEntry[]; history: MrrPoint[] }> {
  const [log, history] = await Promise.all([db.settingGet(customerActivityKey(id)), db.settingGet(customerMrrKey(id))]);
  return { log: readActivity(log), history: readMrrHistory(history) };
}
