// Snoozed occurrences of recurring events: kept apart from the event so the series keeps its time.
import type { ScheduleEvent } from "@/lib/records";
import { asObject, readJson } from "@/lib/records";
import { CATCH_UP_MS } from "./due";

/** Setting that holds the pending snoozes as JSON. */
export const SNOOZES_KEY = "reminder_snoozes";
export const SNOOZE_MS = 300_000;

/** The snooze length the settings chose (1 to 120 minutes); anything unreadable is five minutes. */
export function snoozeMinutes(prefs: { snoozeMinutes?: unknown }): number {
  const n = Math.round(Number(prefs.snoozeMinutes));
  return Number.isFinite(n) && n >= 1 ? Math.min(n, 120) : SNOOZE_MS / 60_000;
}

export interface Snooze {
  id: string;
  /** When the reminder comes back (ISO). */
  atIso: string;
}

export function parseSnoozes(stored: string | null | undefined): Snooze[] {
  const value = stored ? readJson(stored) : undefined;
  if (!Array.isArray(value)) return [];
  return value
    .map(asObject)
    .filter((o) => typeof o.id === "string" && typeof o.atIso === "string" && Number.isFinite(Date.parse(o.atIso as string)))
    .map((o) => ({ id: o.id as string, atIso: o.atIso as string }));
}

/** Splits the snoozes into those whose time came (and is recent enough to show) and the rest. */
export function takeDueSnoozes(snoozes: readonly Snooze[], now: Date): { due: Snooze[]; keep: Snooze[]; changed: boolean } {
  const t = now.getTime();
  const due: Snooze[] = [];
  const keep: Snooze[] = [];
  for (const s of snoozes) {
    const at = Date.parse(s.atIso);
    if (at > t) keep.push(s);
    else if (t - at <= CATCH_UP_MS) due.push(s);
    // Older than the catch-up window: dropped, as a missed reminder is.
  }
  return { due, keep, changed: keep.length !== snoozes.length };
}

/** One pending snooze per event: a new snooze replaces the old one. */
export function addSnooze(snoozes: readonly Snooze[], id: string, now: Date, ms = SNOOZE_MS): Snooze[] {
  return [...snoozes.filter((s) => s.id !== id), { id, atIso: new Date(now.getTime() + ms).toISOString() }];
}

/**
 * A one-off event is moved so that its reminder fires the snooze length from now, whatever its lead
 * time, and its fired stamp is cleared.
 */
export function snoozedOneOff(ev: ScheduleEvent, now: Date, ms = SNOOZE_MS): ScheduleEvent {
  const lead = Math.max(0, ev.notify_before_min ?? 0) * 60_000;
  return { ...ev, start_iso: new Date(now.getTime() + ms + lead).toISOString(), last_fired_iso: null };
}
